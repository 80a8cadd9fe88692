// The franchise access message: the mascot beside four paragraphs that tell
// an account without franchise-owner rights what the franchise screens offer.
// Shown by the franchise analytics and the franchise transfers screens.
import { useLanguage } from "../context/LanguageContext";

export function FranchiseAccessMessage({ label }: { label: string }) {
  const { t } = useLanguage();
  return (
    <section className="franchise-access" aria-label={label}>
      <img src="/assets/mascot_quill.png" alt="" />
      <div>
        <p>{t("dashboard.franchiseAccess.paragraph1")}</p>
        <p>{t("dashboard.franchiseAccess.paragraph2")}</p>
        <p>{t("dashboard.franchiseAccess.paragraph3")}</p>
        <p>{t("dashboard.franchiseAccess.paragraph4")}</p>
      </div>
    </section>
  );
}
