// The pending QR guest orders, read when the caller mounts and every
// POLL_MS after. A failed read (offline, logged out) is logged by the service
// and changes nothing: the point of sale is not disturbed by it.
import { useCallback, useEffect, useRef, useState } from "react";
import { QrOrderingService } from "../../services/qrOrderingService";
import type { QrPendingOrder } from "../../types/qrOrdering";

export const POLL_MS = 5_000;

export interface QrPendingOrders {
  orders: QrPendingOrder[];
  /** Reads the list now; never rejects. */
  refresh: () => Promise<void>;
  /** Drops one order from the local list at once, without waiting for a poll. */
  remove: (id: number) => void;
}

export function useQrPendingOrders(): QrPendingOrders {
  const [orders, setOrders] = useState<QrPendingOrder[]>([]);
  const mounted = useRef(true);

  const refresh = useCallback(async () => {
    try {
      const list = await QrOrderingService.getPendingOrders();
      if (mounted.current) setOrders(Array.isArray(list) ? list : []);
    } catch {
      // Already logged; the last list stays.
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    void refresh();
    const timer = setInterval(() => void refresh(), POLL_MS);
    return () => {
      mounted.current = false;
      clearInterval(timer);
    };
  }, [refresh]);

  const remove = useCallback(
    (id: number) => setOrders((list) => list.filter((o) => o.id !== id)),
    [],
  );

  return { orders, refresh, remove };
}
