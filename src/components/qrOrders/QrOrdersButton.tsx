// The floating "QR Orders" button of every dashboard page and its queue of
// guests' phone orders: accept (optionally printing the KOT at once) or
// reject with a reason the guest sees. One action runs at a time; a failed
// action re-reads the list, so an order another device handled disappears.
import { useRef, useState, type PointerEvent } from "react";
import { useQrPendingOrders } from "../../hooks/qrOrders/useQrPendingOrders";
import { useToast } from "../../hooks/useToast";
import { printOrderReceipt } from "../../services/printDispatch";
import { printerService } from "../../services/printerService";
import { QrOrderingService, failureText } from "../../services/qrOrderingService";
import type { QrPendingOrder } from "../../types/qrOrdering";
import { QrOrderCard } from "./QrOrderCard";
import { QrRejectDialog } from "./QrRejectDialog";
import { cardTitle, kotRecord, unitLabel } from "../../domain/qrOrders/qrKot";
import { Dialog } from "../ui/Dialog";
import "./QrOrders.css";

/** The button keeps this far from the window's edges. */
const EDGE_INSET = 24;
/** A press that moves less than this is a click, not a drag. */
const DRAG_SLOP = 4;

const clamp = (value: number, max: number) => Math.min(Math.max(EDGE_INSET, value), max);

function useDraggable() {
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);
  const drag = useRef<{ dx: number; dy: number; x: number; y: number; moved: boolean } | null>(
    null,
  );
  const onPointerDown = (e: PointerEvent<HTMLButtonElement>) => {
    const box = e.currentTarget.getBoundingClientRect();
    drag.current = {
      dx: e.clientX - box.left,
      dy: e.clientY - box.top,
      x: e.clientX,
      y: e.clientY,
      moved: false,
    };
    e.currentTarget.setPointerCapture?.(e.pointerId);
  };
  const onPointerMove = (e: PointerEvent<HTMLButtonElement>) => {
    const d = drag.current;
    if (!d) return;
    if (!d.moved && Math.hypot(e.clientX - d.x, e.clientY - d.y) < DRAG_SLOP) return;
    d.moved = true;
    const box = e.currentTarget.getBoundingClientRect();
    setPosition({
      left: clamp(e.clientX - d.dx, window.innerWidth - box.width - EDGE_INSET),
      top: clamp(e.clientY - d.dy, window.innerHeight - box.height - EDGE_INSET),
    });
  };
  /** True when the press that just ended was a drag (its click is not a click). */
  const endedDrag = () => {
    const moved = drag.current?.moved ?? false;
    drag.current = null;
    return moved;
  };
  const style = position
    ? { left: position.left, top: position.top }
    : { right: EDGE_INSET, bottom: EDGE_INSET };
  return { style, onPointerDown, onPointerMove, endedDrag };
}

export function QrOrdersButton() {
  const toast = useToast();
  const { orders, refresh, remove } = useQrPendingOrders();
  const [open, setOpen] = useState(false);
  const [busyId, setBusyId] = useState<number | null>(null);
  const [rejecting, setRejecting] = useState<QrPendingOrder | null>(null);
  const [reason, setReason] = useState("");
  // The state lags a render behind; a second press in the same tick must see the first.
  const busy = useRef(false);
  const draggable = useDraggable();

  if (orders.length === 0 && !open) return null;

  const run = async (id: number, action: () => Promise<void>) => {
    if (busy.current) return;
    busy.current = true;
    setBusyId(id);
    try {
      await action();
    } finally {
      busy.current = false;
      setBusyId(null);
    }
  };

  const accept = (order: QrPendingOrder, print: boolean) =>
    run(order.id, async () => {
      let answer;
      try {
        answer = await QrOrderingService.acceptOrder(order.id);
      } catch (error) {
        toast.error("Failed to Accept", failureText(error, "Failed to accept the order."));
        void refresh();
        return;
      }
      remove(order.id);
      const number = answer.order.sequence_no;
      if (answer.already_accepted) {
        toast.info("Already Accepted", `Order was already accepted (Order #${number}).`);
        return;
      }
      const unit = unitLabel(answer);
      if (!print) {
        toast.success("Order Accepted", `Order #${number} accepted (${unit}).`);
        return;
      }
      if (!printerService.getDefaultPrinter()) {
        toast.warning(
          "Order Accepted (No Printer)",
          `Order #${number} accepted — printer not configured, KOT NOT printed!`,
        );
        return;
      }
      try {
        await printOrderReceipt(kotRecord(answer));
        toast.success("Order Accepted", `Order #${number} accepted — KOT printed (${unit}).`);
      } catch {
        toast.error(
          "Printing Failed",
          `Order #${number} accepted — KOT printing failed, print manually.`,
        );
      }
    });

  const closeReject = () => {
    setRejecting(null);
    setReason("");
  };

  const reject = () => {
    const order = rejecting;
    if (!order) return;
    const text = reason.trim();
    closeReject();
    void run(order.id, async () => {
      try {
        await QrOrderingService.rejectOrder(order.id, text === "" ? null : text);
        remove(order.id);
        toast.success("Order Rejected", `Order from ${cardTitle(order)} has been rejected.`);
      } catch (error) {
        toast.error("Failed to Reject", failureText(error, "Failed to reject the order."));
        void refresh();
      }
    });
  };

  return (
    <>
      {orders.length > 0 && (
        <button
          type="button"
          className="qr-orders-button"
          style={draggable.style}
          onPointerDown={draggable.onPointerDown}
          onPointerMove={draggable.onPointerMove}
          onClick={() => {
            if (draggable.endedDrag()) return;
            void refresh();
            setOpen(true);
          }}
        >
          QR Orders <span className="qr-orders-button__badge">{orders.length}</span>
        </button>
      )}
      {open && (
        <Dialog
          backdropClassName="qr-orders-overlay"
          closeOnBackdrop
          onClose={() => setOpen(false)}
          as="section"
          modal={false}
          labelledBy="qr-queue-title"
          className="qr-orders-panel"
        >
          <header>
            <h2 id="qr-queue-title">QR Orders Queue</h2>
            <button type="button" aria-label="Close" onClick={() => setOpen(false)}>
              ×
            </button>
          </header>
          {orders.length === 0 ? (
            <p>No pending QR orders right now.</p>
          ) : (
            <ul className="qr-orders-panel__list">
              {orders.map((order) => (
                <QrOrderCard
                  key={order.id}
                  order={order}
                  locked={busyId !== null}
                  busy={busyId === order.id}
                  onReject={() => setRejecting(order)}
                  onAccept={(print) => void accept(order, print)}
                />
              ))}
            </ul>
          )}
        </Dialog>
      )}
      {rejecting && (
        <QrRejectDialog
          title={cardTitle(rejecting)}
          reason={reason}
          onReasonChange={setReason}
          onCancel={closeReject}
          onConfirm={reject}
        />
      )}
    </>
  );
}
