// Sending a quantity of one of the user's stock items to another member of
// the franchise. The items are fetched anew at every opening; an item kept
// from the inventory screen stays chosen and cannot be changed, and its
// stock (the most that may be sent) comes from that fresh list only: when
// the list lacks it, nothing can be sent.
import { useEffect, useState, type FormEvent } from "react";
import { InventoryService } from "../../services/inventoryService";
import { useLanguage } from "../../context/LanguageContext";
import { branchLabel, isQuantityText } from "../../domain/inventoryTransfers/transferRules";
import {
  InventoryTransferService,
  type CreateTransferPayload,
  type TransferDestination,
} from "../../services/inventoryTransferService";
import type { PreselectedItem } from "../../domain/inventory/inventoryRules";
import { ChoiceList } from "./ChoiceList";
import { TransferDialog } from "./TransferDialog";
import { useDialogSubmit } from "../../hooks/inventoryTransfers/transferToasts";

interface CreateTransferModalProps {
  preselectedItem: PreselectedItem | null;
  destinations: readonly TransferDestination[];
  onClose: () => void;
  onSuccess: () => void;
}

const itemLabel = (item: PreselectedItem) =>
  `${item.name} (${item.sku}) — ${item.currentStock} ${item.unit}`;

export function CreateTransferModal(props: CreateTransferModalProps) {
  const { t } = useLanguage();
  const k = "inventoryTransfers.createModal";
  const locked = props.preselectedItem !== null;
  const [items, setItems] = useState<PreselectedItem[]>([]);
  const [itemsLoading, setItemsLoading] = useState(true);
  const [itemId, setItemId] = useState<number | null>(props.preselectedItem?.id ?? null);
  const [destinationId, setDestinationId] = useState<number | null>(null);
  const [quantity, setQuantity] = useState("");
  const [expiry, setExpiry] = useState("");
  const [itemOpen, setItemOpen] = useState(false);
  const [itemSearch, setItemSearch] = useState("");
  const [branchOpen, setBranchOpen] = useState(false);
  const [branchSearch, setBranchSearch] = useState("");
  const { submitting, submit, warn } = useDialogSubmit(
    "Failed to create transfer",
    props.onSuccess,
    props.onClose,
  );

  useEffect(() => {
    let live = true;
    InventoryService.getInventoryItems()
      .then((list) => {
        if (live)
          setItems(
            list.map((item) => ({
              id: item.id,
              name: item.name,
              sku: item.sku,
              currentStock: Number(item.currentStock),
              unit: item.unit || "units",
            })),
          );
      })
      .catch(() => undefined)
      .finally(() => {
        if (live) setItemsLoading(false);
      });
    return () => {
      live = false;
    };
  }, []);

  const item = items.find((entry) => entry.id === itemId) ?? null;
  const destination = props.destinations.find((d) => d.user_id === destinationId) ?? null;
  const max = item?.currentStock ?? 0;

  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    const amount = Number(quantity);
    if (itemId === null || !destination || quantity === "" || !(amount > 0)) {
      warn("Please fill all required fields");
      return;
    }
    // A kept item missing from the fresh list has nothing to send.
    if (!item || amount > max) {
      warn(`Quantity cannot exceed available stock (${max})`);
      return;
    }
    const body: CreateTransferPayload = {
      to_user_id: destination.user_id,
      inventory_item_id: item.id,
      quantity: amount,
    };
    if (expiry) body.expires_at = expiry;
    void submit(
      () => InventoryTransferService.createTransfer(body),
      "Transfer created successfully",
    );
  };

  return (
    <TransferDialog title={t(`${k}.title`)} onClose={props.onClose}>
      <form onSubmit={onSubmit}>
        <label htmlFor="transfer-item">{t(`${k}.itemLabel`)}</label>
        <ChoiceList
          id="transfer-item"
          shown={item ? itemLabel(item) : t(`${k}.selectItem`)}
          entries={items.map((entry) => ({ value: entry.id, label: itemLabel(entry) }))}
          matchText={(entry) => {
            const found = items.find((i) => i.id === entry.value);
            return found ? [found.name, found.sku] : [];
          }}
          clearLabel={t(`${k}.selectItem`)}
          emptyText="No items found"
          placeholder="Search items..."
          open={itemOpen}
          setOpen={setItemOpen}
          search={itemSearch}
          setSearch={setItemSearch}
          onChoose={setItemId}
          disabled={itemsLoading || locked}
        />
        {itemsLoading && <small>{t(`${k}.loadingItems`)}</small>}
        <label htmlFor="transfer-branch">{t(`${k}.destBranchLabel`)}</label>
        <ChoiceList
          id="transfer-branch"
          shown={destination ? branchLabel(destination) : t(`${k}.selectBranch`)}
          entries={props.destinations.map((d) => ({ value: d.user_id, label: branchLabel(d) }))}
          clearLabel={t(`${k}.selectBranch`)}
          emptyText="No branches found"
          placeholder="Search branches..."
          open={branchOpen}
          setOpen={setBranchOpen}
          search={branchSearch}
          setSearch={setBranchSearch}
          onChoose={setDestinationId}
        />
        <label>
          {t(`${k}.qtyLabel`)}
          <input
            type="text"
            inputMode="decimal"
            required
            placeholder={`Max ${max}`}
            value={quantity}
            onChange={(event) => {
              if (isQuantityText(event.target.value)) setQuantity(event.target.value);
            }}
          />
        </label>
        {item && <small>{t(`${k}.availableStock`, { max, unit: item.unit })}</small>}
        <label>
          {t(`${k}.expiryLabel`)}
          <input type="date" value={expiry} onChange={(event) => setExpiry(event.target.value)} />
        </label>
        <footer>
          <button type="button" onClick={props.onClose}>
            {t(`${k}.cancelBtn`)}
          </button>
          <button type="submit" disabled={submitting}>
            {submitting ? t(`${k}.creating`) : t(`${k}.createBtn`)}
          </button>
        </footer>
      </form>
    </TransferDialog>
  );
}
