// The ticket area: "Create New Ticket" first, then one card per ticket.
import { Plus } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { SupportTicket } from "../../services/supportService";
import type { SupportItem } from "../../domain/support/supportSearch";
import { statusText } from "./TicketDialogs";

export function TicketCards({
  tickets,
  selected,
  onCreate,
  onOpen,
}: {
  tickets: SupportTicket[];
  selected: SupportItem | null;
  onCreate: () => void;
  onOpen: (ticket: SupportTicket) => void;
}) {
  const { t } = useLanguage();
  return (
    <div className="support-tickets__cards">
      <button type="button" className="support-ticket support-ticket--new" onClick={onCreate}>
        <Plus size={20} aria-hidden="true" />
        {t("support.tickets.create")}
      </button>
      {tickets.map((ticket) => (
        <button
          key={ticket.id}
          type="button"
          data-support-item={`ticket:${ticket.id}`}
          className={`support-ticket${selected?.kind === "ticket" && selected.id === ticket.id ? " is-selected" : ""}`}
          onClick={() => onOpen(ticket)}
        >
          <span className="support-ticket__id">{ticket.id}</span>
          <span className={`support-status support-status--${ticket.status}`}>
            {statusText(ticket.status)}
          </span>
          <span className="support-ticket__subject">{ticket.subject}</span>
          <span className="support-ticket__date">
            {t("support.tickets.created")} {ticket.createdDate.toLocaleDateString()}
          </span>
        </button>
      ))}
    </div>
  );
}
