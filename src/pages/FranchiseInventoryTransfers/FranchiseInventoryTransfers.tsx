// The franchise's stock transfers: the owner and its branches follow them,
// settle them (accept, reject, return, dispose, cancel) and send new ones.
import { ArrowLeft, Plus, RefreshCw } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { AcceptTransferModal } from "../../components/InventoryTransfers/AcceptTransferModal";
import { ConfirmDialog } from "../../components/InventoryTransfers/ConfirmDialog";
import { CreateTransferModal } from "../../components/InventoryTransfers/CreateTransferModal";
import { RejectTransferModal } from "../../components/InventoryTransfers/RejectTransferModal";
import { TransferFilters } from "../../components/InventoryTransfers/TransferFilters";
import { TransferTable } from "../../components/InventoryTransfers/TransferTable";
import { ViewTransferModal } from "../../components/InventoryTransfers/ViewTransferModal";
import { useTransferToasts } from "../../hooks/inventoryTransfers/transferToasts";
import {
  filterTransfers,
  transferRole,
  type RowAction,
} from "../../domain/inventoryTransfers/transferRules";
import type { PreselectedItem } from "../../domain/inventory/inventoryRules";
import { FranchiseAccessMessage } from "../../components/FranchiseAccessMessage";
import { useLanguage } from "../../context/LanguageContext";
import { AuthService } from "../../services/authService";
import {
  InventoryTransferService,
  type InventoryTransfer,
} from "../../services/inventoryTransferService";
import { useTransferScreen } from "../../hooks/inventoryTransfers/useTransferScreen";

type Confirmable = "return" | "dispose" | "cancel";

const CONFIRMS: Record<
  Confirmable,
  { run: (id: number) => Promise<void>; success: string; fallback: string }
> = {
  return: {
    run: (id) => InventoryTransferService.returnTransfer(id),
    success: "Transfer returned successfully",
    fallback: "Failed to return transfer",
  },
  dispose: {
    run: (id) => InventoryTransferService.disposeTransfer(id),
    success: "Transfer disposed successfully",
    fallback: "Failed to dispose transfer",
  },
  cancel: {
    run: (id) => InventoryTransferService.cancelTransfer(id),
    success: "Transfer cancelled successfully",
    fallback: "Failed to cancel transfer",
  },
};

export default function FranchiseInventoryTransfers() {
  const { t } = useLanguage();
  const navigate = useNavigate();
  const location = useLocation();
  const toasts = useTransferToasts();
  const user = AuthService.getCurrentUser();
  const role = useMemo(
    () => transferRole(user, AuthService.getUserId()),
    // The stored login record, read anew at each drawing, compared by content.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [JSON.stringify(user)],
  );
  const screen = useTransferScreen(role);
  const [searchQuery, setSearchQuery] = useState("");
  const [branchFilter, setBranchFilter] = useState<number | "All">("All");
  const [createOpen, setCreateOpen] = useState(false);
  const [preselectedItem, setPreselectedItem] = useState<PreselectedItem | null>(null);
  const [viewing, setViewing] = useState<InventoryTransfer | null>(null);
  const [accepting, setAccepting] = useState<InventoryTransfer | null>(null);
  const [rejecting, setRejecting] = useState<InventoryTransfer | null>(null);
  const [confirm, setConfirm] = useState<{
    action: Confirmable;
    transfer: InventoryTransfer;
  } | null>(null);
  const [confirmLoading, setConfirmLoading] = useState(false);

  // An item sent from the inventory screen opens the create dialog once; the
  // history entry loses it so that going back here does not open it again.
  const routeItem = (location.state as { preselectedItem?: PreselectedItem } | null)
    ?.preselectedItem;
  useEffect(() => {
    if (!routeItem) return;
    setPreselectedItem(routeItem);
    setCreateOpen(true);
    void navigate(location.pathname, { replace: true, state: null });
  }, [routeItem, navigate, location.pathname]);

  const rows = useMemo(
    () => filterTransfers(screen.transfers, searchQuery, branchFilter),
    [screen.transfers, searchQuery, branchFilter],
  );

  if (screen.loading)
    return (
      <section
        className="transfer-screen transfer-loading"
        aria-label={t("inventoryTransfers.pageTitle")}
        aria-busy="true"
      >
        <RefreshCw className="transfer-spin" aria-hidden="true" />
        <p>{t("inventoryTransfers.loading")}</p>
      </section>
    );
  if (screen.gate !== "passed")
    return <FranchiseAccessMessage label={t("inventoryTransfers.pageTitle")} />;

  const onAction = (action: RowAction, transfer: InventoryTransfer) => {
    if (action === "view") setViewing(transfer);
    else if (action === "accept") setAccepting(transfer);
    else if (action === "reject") setRejecting(transfer);
    else setConfirm({ action, transfer });
  };

  const runConfirm = async () => {
    if (!confirm) return;
    const { run, success, fallback } = CONFIRMS[confirm.action];
    setConfirmLoading(true);
    try {
      await run(confirm.transfer.id);
      toasts.success(success);
      setConfirm(null);
      screen.reload();
    } catch (error) {
      toasts.failure(error, fallback);
    } finally {
      setConfirmLoading(false);
    }
  };

  const count = screen.destinations.length;
  const dialogKey = confirm?.action ?? "cancel";
  return (
    <section className="transfer-screen" aria-label={t("inventoryTransfers.pageTitle")}>
      <header className="transfer-header">
        <button
          type="button"
          title="Back to Inventory"
          aria-label="Back to Inventory"
          onClick={() => void navigate("/dashboard/inventory")}
        >
          <ArrowLeft size={18} aria-hidden="true" />
        </button>
        <h1>{t("inventoryTransfers.pageTitle")}</h1>
        <span className="transfer-count">
          {count} {count === 1 ? "branch" : "branches"}
        </span>
        <button
          type="button"
          title="Refresh"
          aria-label="Refresh"
          disabled={screen.isRefreshing}
          onClick={screen.refresh}
        >
          <RefreshCw
            size={18}
            aria-hidden="true"
            className={screen.isRefreshing ? "transfer-spin" : undefined}
          />
        </button>
        <button
          type="button"
          onClick={() => {
            setPreselectedItem(null);
            setCreateOpen(true);
          }}
        >
          <Plus size={18} aria-hidden="true" />
          {t("inventoryTransfers.newTransfer")}
        </button>
      </header>
      <TransferFilters
        search={searchQuery}
        onSearch={setSearchQuery}
        status={screen.statusFilter}
        onStatus={screen.chooseStatus}
        destinations={screen.destinations}
        branch={branchFilter}
        onBranch={setBranchFilter}
      />
      <TransferTable rows={rows} role={role} onAction={onAction} />
      {viewing && <ViewTransferModal transfer={viewing} onClose={() => setViewing(null)} />}
      {accepting && (
        <AcceptTransferModal
          key={accepting.id}
          transfer={accepting}
          onClose={() => setAccepting(null)}
          onSuccess={screen.reload}
        />
      )}
      {rejecting && (
        <RejectTransferModal
          key={rejecting.id}
          transfer={rejecting}
          onClose={() => setRejecting(null)}
          onSuccess={screen.reload}
        />
      )}
      {createOpen && (
        <CreateTransferModal
          preselectedItem={preselectedItem}
          destinations={screen.destinations}
          onClose={() => setCreateOpen(false)}
          onSuccess={screen.reload}
        />
      )}
      <ConfirmDialog
        isOpen={confirm !== null}
        title={t(`inventoryTransfers.confirmDialog.${dialogKey}Title`)}
        message={t(`inventoryTransfers.confirmDialog.${dialogKey}Msg`)}
        confirmText={t(`inventoryTransfers.confirmDialog.${dialogKey}Btn`)}
        confirmStyle="danger"
        onConfirm={() => void runConfirm()}
        onCancel={() => setConfirm(null)}
        loading={confirmLoading}
      />
    </section>
  );
}
