// The four sections that announce documents not available yet. Each shows
// its cards; any card opens the section's own "Coming Soon" dialog. While
// that dialog is open the frame's keys stop here, Escape included, so the
// dialog closes only by its buttons or a click beside it.
import { useRef, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useDocumentCardKeys } from "../../hooks/documents/useDocumentCardKeys";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import type { TranslationKey } from "../../utils/translations/types";
import { DocumentDialog } from "./DocumentDialog";

interface Card {
  title: string;
  /** A description, or the GST card's amount. */
  detail: string;
}

interface SectionProps {
  heading: string;
  cards: Card[];
  columns: number;
  className?: string;
}

function AnnouncingSection({ heading, cards, columns, className }: SectionProps) {
  const { t } = useLanguage();
  const [shown, setShown] = useState<string | null>(null);
  const sectionRef = useRef<HTMLElement>(null);
  useDocumentCardKeys({
    section: sectionRef,
    columns,
    dialogOpen: shown !== null,
    onOpen: (index) => setShown(cards[index].title),
  });
  useFrameKeyGuard(shown !== null, (event) => {
    event.preventDefault();
    event.stopImmediatePropagation();
  });
  return (
    <section
      ref={sectionRef}
      className={`documents-section ${className ?? ""}`}
      aria-label={heading}
    >
      <h2>{heading}</h2>
      <div
        className="documents-grid"
        style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
      >
        {cards.map((card) => (
          <div
            key={card.title}
            role="button"
            tabIndex={0}
            data-document-card=""
            className="document-card"
            onClick={() => setShown(card.title)}
          >
            <h3>{card.title}</h3>
            <p>{card.detail}</p>
          </div>
        ))}
      </div>
      {shown !== null && (
        <DocumentDialog
          title={t("documentsPage.common.comingSoon")}
          subtitle={shown}
          onClose={() => setShown(null)}
        >
          <p className="documents-dialog__hourglass" aria-hidden="true">
            ⏳
          </p>
          <p>{t("documentsPage.common.featureUnderDevelopment")}</p>
          <div className="documents-dialog__actions">
            <button type="button" onClick={() => setShown(null)}>
              {t("documentsPage.common.gotIt")}
            </button>
          </div>
        </DocumentDialog>
      )}
    </section>
  );
}

type Group = "inventoryPurchase" | "customerOrder" | "staffOperations";

/** A translated section: its heading key and its cards' keys. */
function useTranslatedCards(group: Group, cardKeys: string[]) {
  const { t } = useLanguage();
  return {
    heading: t(`documentsPage.${group}.title` as TranslationKey),
    cards: cardKeys.map((key) => ({
      title: t(`documentsPage.${group}.${key}.title` as TranslationKey),
      detail: t(`documentsPage.${group}.${key}.description` as TranslationKey),
    })),
  };
}

export function InventoryPurchaseDocuments() {
  const texts = useTranslatedCards("inventoryPurchase", ["purchaseOrders", "supplierLedger"]);
  return <AnnouncingSection {...texts} columns={2} className="documents-section--half" />;
}

export function CustomerOrderDocuments() {
  const texts = useTranslatedCards("customerOrder", ["feedback", "orderHistory"]);
  return <AnnouncingSection {...texts} columns={2} className="documents-section--half" />;
}

export function StaffOperationsDocuments() {
  const texts = useTranslatedCards("staffOperations", ["payroll", "kot", "hygiene", "reservation"]);
  return <AnnouncingSection {...texts} columns={4} />;
}

/** Sample figures that stand until the GST filings are available. */
const GST_CARDS: Card[] = [
  ["January 2025", "₹45,230"],
  ["February 2025", "₹52,680"],
  ["March 2025", "₹48,920"],
  ["April 2025", "₹61,450"],
  ["May 2025", "₹55,780"],
  ["June 2025", "₹67,340"],
  ["July 2025", "₹58,620"],
  ["August 2025", "₹62,100"],
  ["September 2025", "₹71,230"],
  ["October 2025", "₹66,890"],
  ["November 2025", "₹75,450"],
  ["December 2025", "₹82,340"],
  ["Annual 2024", "₹728,920"],
].map(([title, detail]) => ({ title, detail }));

export function GSTDocuments() {
  const { t } = useLanguage();
  return (
    <AnnouncingSection
      heading={t("documentsPage.gstCompliance.title")}
      cards={GST_CARDS}
      columns={8}
    />
  );
}
