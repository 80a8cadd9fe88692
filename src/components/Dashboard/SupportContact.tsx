// The header's support contact button and its "Contact Support" dropdown:
// the support telephone number and e-mail address, each with a copy button
// that shows a check mark for 2000 ms after copying.
import { Check, Copy, Headphones, Mail, Phone } from "lucide-react";
import { useEffect, useState } from "react";
import { SUPPORT_EMAIL, SUPPORT_PHONE } from "../../config/support";
import { HeaderDropdown } from "./HeaderControls";
import { createLogger } from "../../utils/logger";

const log = createLogger("SupportContact");

const COPIED_MARK_MS = 2000;

type Row = "phone" | "email";

export function SupportContact() {
  const [copied, setCopied] = useState<Row | null>(null);

  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(null), COPIED_MARK_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = (row: Row, value: string) => {
    navigator.clipboard.writeText(value).then(
      () => setCopied(row),
      (error: unknown) => log.warn("Copying to the clipboard failed", error),
    );
  };

  const rows = [
    { row: "phone" as const, value: SUPPORT_PHONE, tip: "Copy Phone", icon: Phone },
    { row: "email" as const, value: SUPPORT_EMAIL, tip: "Copy Email", icon: Mail },
  ];

  return (
    <HeaderDropdown label="Support Contact" icon={Headphones} panelClassName="support-contact">
      {() => (
        <section aria-label="Contact Support">
          <h3>Contact Support</h3>
          {rows.map(({ row, value, tip, icon: Icon }) => (
            <div key={row} className="support-contact__row">
              <Icon size={16} aria-hidden="true" />
              <span>{value}</span>
              <button type="button" title={tip} aria-label={tip} onClick={() => copy(row, value)}>
                {copied === row ? (
                  <Check size={16} aria-hidden="true" />
                ) : (
                  <Copy size={16} aria-hidden="true" />
                )}
              </button>
            </div>
          ))}
        </section>
      )}
    </HeaderDropdown>
  );
}
