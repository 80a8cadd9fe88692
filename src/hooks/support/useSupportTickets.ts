// The support screen's ticket list: loaded once from the back end (or the
// stored copy), then mirrored in storage after every change. The empty list
// the screen starts with is never written, so a slow load cannot wipe the
// stored tickets.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  loadSupportTickets,
  newTicket,
  storeTickets,
  type SupportTicket,
} from "../../services/supportService";

export function useSupportTickets() {
  const [tickets, setTickets] = useState<SupportTicket[]>([]);
  const loaded = useRef(false);

  useEffect(() => {
    let live = true;
    void loadSupportTickets().then((list) => {
      if (!live) return;
      loaded.current = true;
      setTickets(list);
    });
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    if (loaded.current) storeTickets(tickets);
  }, [tickets]);

  const addTicket = useCallback((text: string) => {
    setTickets((list) => [newTicket(text), ...list]);
  }, []);

  return { tickets, addTicket };
}
