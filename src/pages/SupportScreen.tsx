// The support screen: the user's tickets, the FAQ and the contact card, one
// search box over tickets and questions, and arrow-key selection.
import { Phone, Search } from "lucide-react";
import { useCallback, useMemo, useState } from "react";
import { FaqSections } from "../components/Support/FaqSections";
import { filterSupport, navigableItems, type SupportItem } from "../domain/support/supportSearch";
import { TicketCards } from "../components/Support/TicketCards";
import { NewTicketDialog, TicketDetailDialog } from "../components/Support/TicketDialogs";
import "../components/Support/Support.css";
import { Button } from "../components/ui/Button";
import { useLanguage } from "../context/LanguageContext";
import { useSupportFaq } from "../hooks/support/useSupportFaq";
import { useSupportKeyboard } from "../hooks/support/useSupportKeyboard";
import { useSupportTickets } from "../hooks/support/useSupportTickets";
import { countQuestions, type SupportTicket } from "../services/supportService";

export default function SupportScreen() {
  const { t } = useLanguage();
  const { tickets, addTicket } = useSupportTickets();
  const faq = useSupportFaq();
  const [query, setQuery] = useState("");
  const [draft, setDraft] = useState("");
  const [creating, setCreating] = useState(false);
  const [detail, setDetail] = useState<SupportTicket | null>(null);

  const shown = useMemo(
    () => filterSupport(query, tickets, faq.sections),
    [query, tickets, faq.sections],
  );
  const items = useMemo(
    () => navigableItems(shown.tickets, shown.sections, faq.expanded),
    [shown, faq.expanded],
  );
  const { toggleSection, toggleAnswer } = faq;
  const activate = useCallback(
    (item: SupportItem) => {
      if (item.kind === "ticket") setDetail(tickets.find((x) => x.id === item.id) ?? null);
      else if (item.kind === "section") toggleSection(item.id);
      else toggleAnswer(item.id);
    },
    [tickets, toggleSection, toggleAnswer],
  );
  const { selected, setSelected } = useSupportKeyboard(
    items,
    creating || detail !== null,
    activate,
  );

  const active = tickets.filter((x) => x.status !== "resolved").length;

  return (
    <section className="support-screen" aria-label="Support">
      <h1>{t("support.title")}</h1>
      <label className="support-search">
        <Search size={18} aria-hidden="true" />
        <input
          type="search"
          placeholder={t("support.searchPlaceholder")}
          aria-label={t("support.searchPlaceholder")}
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setSelected(null);
          }}
        />
      </label>

      <section className="support-tickets" aria-label={t("support.tickets.title")}>
        <h2>
          {t("support.tickets.title")}
          {active > 0 && (
            <span className="support-badge">
              {active} {t("support.tickets.active")}
            </span>
          )}
        </h2>
        <TicketCards
          tickets={shown.tickets}
          selected={selected}
          onCreate={() => setCreating(true)}
          onOpen={(ticket) => {
            setSelected({ kind: "ticket", id: ticket.id });
            setDetail(ticket);
          }}
        />
      </section>

      <section className="support-faq" aria-label={t("support.faq.title")}>
        <h2>{t("support.faq.title")}</h2>
        {query !== "" && (
          <span className="support-chip">
            {countQuestions(shown.sections)} {t("support.resultsFound")}
          </span>
        )}
        <FaqSections
          sections={shown.sections}
          query={query}
          expanded={faq.expanded}
          openAnswers={faq.openAnswers}
          selected={selected}
          onSelect={setSelected}
          onToggleSection={toggleSection}
          onToggleAnswer={toggleAnswer}
        />
      </section>

      <section className="support-contact" aria-label={t("support.contact.title")}>
        <h2>{t("support.contact.title")}</h2>
        <p>{t("support.contact.subtitle")}</p>
        <Button>
          <Phone size={16} aria-hidden="true" />
          {t("support.contact.call")}
        </Button>
        <Button variant="primary" onClick={() => setCreating(true)}>
          {t("support.contact.chat")}
        </Button>
      </section>

      {creating && (
        <NewTicketDialog
          text={draft}
          onTextChange={setDraft}
          onClose={() => setCreating(false)}
          onSend={() => {
            addTicket(draft);
            setDraft("");
            setCreating(false);
          }}
        />
      )}
      {detail && <TicketDetailDialog ticket={detail} onClose={() => setDetail(null)} />}
    </section>
  );
}
