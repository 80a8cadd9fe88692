// The transfers screen's data: opening (destinations, then the franchise
// gate, then the list), list loads and the status filter.
//
// A failed load keeps what the screen already shows and offers a retry on
// its error toast (a click loads again); only a failed gate shows the
// franchise-access message. Loads are not queued, but the answer of a load
// that a newer one has overtaken is dropped.
import { useCallback, useEffect, useRef, useState } from "react";
import { useTransferToasts } from "./transferToasts";
import type { TransferRole } from "../../domain/inventoryTransfers/transferRules";
import { FranchiseService } from "../../services/franchiseService";
import {
  InventoryTransferService,
  type InventoryTransfer,
  type TransferDestination,
} from "../../services/inventoryTransferService";
import { createLogger } from "../../utils/logger";

const log = createLogger("FranchiseInventoryTransfers");

export type StatusFilter = "All" | string;
/** `view` shows the loading view, `refresh` turns the refresh button, `silent` shows nothing. */
export type LoadMode = "view" | "refresh" | "silent";
export type Gate = "pending" | "passed" | "failed";

function listFor(role: TransferRole, status: StatusFilter): Promise<InventoryTransfer[]> {
  const params = status === "All" ? undefined : { status };
  if (role.kind === "branch" && role.actorId !== null)
    return InventoryTransferService.getBranchTransfers(role.actorId, params);
  if (role.kind === "owner") return InventoryTransferService.getFranchiseTransfers(params);
  return Promise.reject(new Error("Unable to determine user identity"));
}

export function useTransferScreen(role: TransferRole) {
  const toasts = useTransferToasts();
  const [gate, setGate] = useState<Gate>("pending");
  const [destinations, setDestinations] = useState<TransferDestination[]>([]);
  const [transfers, setTransfers] = useState<InventoryTransfer[]>([]);
  const [loading, setLoading] = useState(true);
  const [isRefreshing, setIsRefreshing] = useState(false);
  const [statusFilter, setStatusFilter] = useState<StatusFilter>("All");
  const latest = useRef({ role, status: statusFilter, toasts, seq: 0 });
  latest.current.role = role;
  latest.current.toasts = toasts;

  const loadTransfers = useCallback(async (mode: LoadMode, status?: StatusFilter) => {
    const current = latest.current;
    if (status !== undefined) current.status = status;
    const seq = ++current.seq;
    if (mode === "view") setLoading(true);
    if (mode === "refresh") setIsRefreshing(true);
    try {
      const list = await listFor(current.role, current.status);
      if (seq === current.seq) setTransfers(list);
    } catch (error) {
      if (seq === current.seq)
        current.toasts.failure(error, "Failed to load transfers", () => {
          void loadTransfers("refresh");
        });
    } finally {
      if (seq === current.seq) {
        setLoading(false);
        setIsRefreshing(false);
      }
    }
  }, []);

  useEffect(() => {
    const current = latest.current;
    let live = true;
    void (async () => {
      try {
        const found = await InventoryTransferService.getTransferDestinations();
        if (live) setDestinations(found);
      } catch (error) {
        log.warn(`Loading transfer destinations failed: ${String(error)}`);
      }
      const { role: who } = current;
      const passed =
        who.kind === "owner"
          ? (await FranchiseService.getMyFranchise()) !== null
          : who.kind === "branch" &&
            who.franchiseId !== undefined &&
            who.franchiseId !== null &&
            who.franchiseId !== "";
      if (!live) return;
      setGate(passed ? "passed" : "failed");
      if (passed) await loadTransfers("silent");
      else setLoading(false);
    })();
    return () => {
      live = false;
      current.seq += 1;
    };
  }, [loadTransfers]);

  // Offered only once the list shows, that is after the gate has passed.
  const chooseStatus = useCallback(
    (status: StatusFilter) => {
      setStatusFilter(status);
      void loadTransfers("view", status);
    },
    [loadTransfers],
  );

  return {
    gate,
    destinations,
    transfers,
    loading,
    isRefreshing,
    statusFilter,
    chooseStatus,
    refresh: useCallback(() => void loadTransfers("refresh"), [loadTransfers]),
    reload: useCallback(() => void loadTransfers("silent"), [loadTransfers]),
  };
}
