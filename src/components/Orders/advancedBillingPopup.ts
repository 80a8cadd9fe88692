// The advanced billing dialog: the cart, the discount, GST rates, service
// charge, tip and rounding, recomputed on every keystroke, and the
// settlement buttons. It settles nothing itself: the pressed method and the
// figures go to the payment handler, and the dialog closes once the handler
// answers true. It takes its inputs once, at opening; later changes of the
// screen do not reach it. It closes only by "×" and "Back to Order".
//
// Drawn outside React over the whole screen and removed with its styles when
// it closes; every text goes in as plain text.
import type { PaymentMethod } from "../../types/order";
import { titleCase } from "../../domain/orders/orderMenu";
import {
  billingFigures,
  discountText,
  fieldNumber,
  roundingText,
  rupees,
  switchedValue,
  type AmountUnit,
  type BilledLine,
} from "../../domain/orders/billingDialogMath";
import {
  STANDARD_DIALOG_LOOK,
  type BillingMethod,
  type DialogScreen,
  type PaymentHandler,
} from "../../domain/orders/billingChoice";
import { button, element, mountDialog } from "./dialogDom";

const PROCESSING = "Processing...";

const CSS = `
.abd-backdrop{position:fixed;inset:0;z-index:1000;display:flex;align-items:center;justify-content:center;background:rgba(15,23,42,.55);backdrop-filter:blur(4px)}
.abd-box{width:70vw;max-height:80vh;display:flex;flex-direction:column;background:#fff;color:#1e293b;border-radius:16px;box-shadow:0 24px 48px rgba(0,0,0,.3);animation:abd-in .18s ease-out;overflow:hidden;font-family:inherit}
@keyframes abd-in{from{transform:scale(.94);opacity:0}to{transform:scale(1);opacity:1}}
.abd-head{display:flex;align-items:center;gap:12px;padding:14px 20px;border-bottom:1px solid #e2e8f0}
.abd-head h2{margin:0;font-size:18px}.abd-head p{margin:0;color:#64748b;font-size:13px;flex:1}
.abd-close{border:0;background:none;font-size:24px;cursor:pointer;line-height:1}
.abd-body{display:grid;grid-template-columns:1fr 1fr;gap:16px;padding:16px 20px;overflow:auto}
.abd-panel{border:1px solid #e2e8f0;border-radius:12px;padding:12px}
.abd-panel h3{display:flex;justify-content:space-between;margin:0 0 8px;font-size:14px}
.abd-badge{background:#fff7ed;color:#c2410c;border-radius:999px;padding:2px 8px;font-size:12px}
.abd-items{list-style:none;margin:0;padding:0;max-height:180px;overflow:auto}
.abd-items li{display:grid;grid-template-columns:1fr auto auto;gap:8px;padding:4px 0;font-size:13px;border-bottom:1px dashed #e2e8f0}
.abd-field{display:grid;grid-template-columns:1fr auto 110px;align-items:center;gap:6px;margin:6px 0;font-size:13px}
.abd-field input{width:100%;padding:4px 6px;border:1px solid #cbd5e1;border-radius:6px}
.abd-units{display:flex;gap:2px}.abd-unit{border:1px solid #cbd5e1;background:#fff;border-radius:6px;padding:2px 8px;cursor:pointer}
.abd-unit--active{background:#f97316;border-color:#f97316;color:#fff}
.abd-rounding{display:flex;align-items:center;gap:8px;margin-top:8px;padding-top:8px;border-top:1px solid #e2e8f0;font-size:13px}
.abd-rows{margin:0}.abd-row{display:flex;justify-content:space-between;padding:4px 0;font-size:14px}
.abd-row--total{margin-top:6px;padding:8px;border-radius:8px;background:#fff7ed;font-weight:700;font-size:16px}
.abd-pay-row{display:grid;grid-template-columns:repeat(3,1fr);gap:8px;margin:8px 0}
.abd-pay{border:0;border-radius:10px;padding:10px;color:#fff;font-weight:600;cursor:pointer;display:flex;align-items:center;justify-content:center;gap:6px}
.abd-pay--cash{background:#f97316}.abd-pay--card{background:#2563eb}.abd-pay--upi{background:#16a34a}
.abd-pay--split{background:#0d9488;width:100%;margin-bottom:8px}.abd-pay--check_in{background:#7c3aed;width:100%}
.abd-back{width:100%;margin-top:8px;padding:10px;border:1px solid #cbd5e1;border-radius:10px;background:#fff;cursor:pointer}
.abd-rule{border:0;border-top:1px solid #e2e8f0;margin:8px 0}
.abd-box :disabled{opacity:.5;cursor:not-allowed}.abd-box .abd-pay--busy:disabled{opacity:1}
.abd-spinner{width:14px;height:14px;border:2px solid rgba(255,255,255,.5);border-top-color:#fff;border-radius:50%;animation:abd-spin .8s linear infinite}
@keyframes abd-spin{to{transform:rotate(360deg)}}
`;

const PAY_KEYS: Record<"c" | "u" | "i", PaymentMethod> = { c: "cash", u: "upi", i: "card" };

/** A label from a key, or `fallback` when the key has no text of its own. */
function labelOr(t: DialogScreen["t"], key: Parameters<DialogScreen["t"]>[0], fallback: string) {
  const text = t(key);
  return text === "" || text === key ? fallback : text;
}

interface NumberField {
  row: HTMLDivElement;
  input: HTMLInputElement;
  /** Sets the upper bound for its unit: 100 for a percentage, none for an amount. */
  bound: (unit: AmountUnit | "rate") => void;
}

function numberField(label: string, value: number, unit: AmountUnit | "rate"): NumberField {
  const row = element("div", "abd-field");
  const input = element("input", "abd-input");
  input.type = "number";
  input.step = "0.01";
  input.min = "0";
  input.value = value.toFixed(2);
  input.setAttribute("aria-label", label);
  const bound = (to: AmountUnit | "rate") => {
    if (to === "amount") input.removeAttribute("max");
    else input.max = "100";
  };
  bound(unit);
  row.append(element("label", "abd-label", label));
  return { row, input, bound };
}

/**
 * Opens the dialog; resolves, with no value, when it closes after a
 * settlement or a cancel. `screen` gives the labels and the network state.
 */
export function showAdvancedBillingPopup(
  displayOrderId: string | number,
  subtotal: number,
  defaultCgst: number,
  defaultSgst: number,
  defaultServiceCharge: number,
  defaultDiscount: number,
  defaultTip: number,
  items: readonly BilledLine[],
  onPaymentMethodSelected: PaymentHandler,
  screen: DialogScreen,
): Promise<void> {
  const {
    t,
    online,
    splitOffered = STANDARD_DIALOG_LOOK.splitOffered,
    quantityMark = STANDARD_DIALOG_LOOK.quantityMark,
    upiIcon = STANDARD_DIALOG_LOOK.upiIcon,
  } = screen;
  return new Promise<void>((resolve) => {
    let busy = false;
    let hidden = false;
    const units: Record<"discount" | "service", AmountUnit> = {
      discount: "amount",
      service: "percentage",
    };
    const controls: (HTMLInputElement | HTMLButtonElement)[] = [];
    const payButtons = new Map<BillingMethod, HTMLButtonElement>();

    const dialog = mountDialog("abd", CSS, {
      c: () => void press(PAY_KEYS.c),
      u: () => void press(PAY_KEYS.u),
      i: () => void press(PAY_KEYS.i),
    });
    const close = () => {
      dialog.remove();
      resolve();
    };

    // ---- header ----
    const head = element("div", "abd-head");
    const closeButton = button("abd-close", "×", () => !busy && !hidden && close());
    closeButton.setAttribute("aria-label", "Close");
    head.append(
      element("h2", "abd-title", `Order #${displayOrderId}`),
      element("p", "abd-subtitle", t("orders.finalizePay")),
      closeButton,
    );

    // ---- left: items and adjustments ----
    const left = element("div", "abd-column");
    const itemsPanel = element("section", "abd-panel");
    const itemsHead = element("h3", "abd-panel-head");
    itemsHead.append(
      element("span", "", `${t("orders.items")} (${items.length})`),
      element("span", "abd-badge", rupees(subtotal)),
    );
    const list = element("ul", "abd-items");
    for (const line of items) {
      const row = element("li", "abd-item");
      row.append(
        element("span", "abd-item-name", titleCase(line.name)),
        element("span", "abd-item-qty", `${quantityMark} ${line.quantity}`),
        element("span", "abd-item-total", rupees(line.totalPrice)),
      );
      list.append(row);
    }
    itemsPanel.append(itemsHead, list);

    const discount = numberField(t("orders.discount"), defaultDiscount, "amount");
    const cgst = numberField(`${t("orders.cgst")} (%)`, defaultCgst, "rate");
    const sgst = numberField(`${t("orders.sgst")} (%)`, defaultSgst, "rate");
    const service = numberField(t("orders.serviceCharge"), defaultServiceCharge, "percentage");
    const tip = numberField(`${t("orders.tip")} (₹)`, defaultTip, "amount");

    const unitSwitch = (field: NumberField, which: "discount" | "service") => {
      const box = element("div", "abd-units");
      const make = (unit: AmountUnit, text: string) => {
        const unitButton = button("abd-unit", text, () => {
          if (units[which] === unit) return;
          units[which] = unit;
          const value = switchedValue(fieldNumber(field.input.value), unit, subtotal);
          field.input.value = value.toFixed(2);
          field.bound(unit);
          mark();
          update();
        });
        unitButton.setAttribute("aria-label", `${field.input.getAttribute("aria-label")} ${text}`);
        controls.push(unitButton);
        return unitButton;
      };
      const amount = make("amount", "₹");
      const percent = make("percentage", "%");
      const mark = () => {
        amount.classList.toggle("abd-unit--active", units[which] === "amount");
        percent.classList.toggle("abd-unit--active", units[which] === "percentage");
      };
      mark();
      box.append(amount, percent);
      return box;
    };
    discount.row.append(unitSwitch(discount, "discount"), discount.input);
    service.row.append(unitSwitch(service, "service"), service.input);
    for (const field of [cgst, sgst, tip]) field.row.append(element("span", ""), field.input);
    const fields = [discount, cgst, sgst, service, tip];
    for (const field of fields) {
      controls.push(field.input);
      field.input.addEventListener("input", () => update());
      field.input.addEventListener("change", () => update());
    }

    const roundingRow = element("label", "abd-rounding");
    const roundingBox = element("input", "abd-rounding-box");
    roundingBox.type = "checkbox";
    roundingBox.checked = true;
    roundingBox.addEventListener("change", () => update());
    controls.push(roundingBox);
    const roundingState = element("span", "abd-rounding-state");
    roundingRow.append(roundingBox, element("span", "", t("orders.applyRounding")), roundingState);

    const adjustments = element("section", "abd-panel");
    adjustments.append(...fields.map((f) => f.row), roundingRow);
    left.append(itemsPanel, adjustments);

    // ---- right: breakdown and payment ----
    const right = element("div", "abd-column");
    const breakdown = element("div", "abd-rows");
    breakdown.setAttribute("aria-label", "Bill breakdown");
    const payment = element("section", "abd-panel");
    const payRow = element("div", "abd-pay-row");
    const payButton = (method: BillingMethod, text: string) => {
      const node = button(`abd-pay abd-pay--${method}`, text, () => void press(method));
      payButtons.set(method, node);
      controls.push(node);
      return node;
    };
    payRow.append(
      payButton("cash", t("orders.cash")),
      payButton("card", t("orders.card")),
      payButton("upi", upiIcon ? `${upiIcon} ${t("orders.upi")}` : t("orders.upi")),
    );
    payment.append(element("h3", "abd-panel-head", t("orders.payment")), payRow);
    if (online && splitOffered)
      payment.append(payButton("split", labelOr(t, "orders.splitPayment", "Split Payment")));
    const back = button("abd-back", t("orders.backToOrder"), () => !busy && !hidden && close());
    controls.push(back, closeButton);
    payment.append(
      element("hr", "abd-rule"),
      payButton("check_in", labelOr(t, "orders.checkIn", "Check-In")),
      back,
    );
    right.append(breakdown, payment);

    const body = element("div", "abd-body");
    body.append(left, right);
    dialog.box.append(head, body);

    const figures = () =>
      billingFigures(subtotal, items, {
        discount: fieldNumber(discount.input.value),
        discountUnit: units.discount,
        cgstPercent: fieldNumber(cgst.input.value),
        sgstPercent: fieldNumber(sgst.input.value),
        serviceCharge: fieldNumber(service.input.value),
        serviceChargeUnit: units.service,
        tip: fieldNumber(tip.input.value),
        rounding: roundingBox.checked,
      });

    /** Rewrites the breakdown rows and the rounding label; the fields keep what was typed. */
    function update() {
      const bill = figures();
      const rate = (field: NumberField, unit: AmountUnit) =>
        unit === "percentage" ? ` (${fieldNumber(field.input.value).toFixed(2)}%)` : "";
      const rows: [string, string, string][] = [
        ["subtotal", t("orders.subtotal"), rupees(bill.subtotal)],
        ["cgst", `${t("orders.cgst")} (${bill.cgstPercent.toFixed(2)}%)`, rupees(bill.cgst)],
        ["sgst", `${t("orders.sgst")} (${bill.sgstPercent.toFixed(2)}%)`, rupees(bill.sgst)],
        [
          "service",
          t("orders.serviceCharge") + rate(service, units.service),
          rupees(bill.serviceCharge),
        ],
        [
          "discount",
          t("orders.discount") + rate(discount, units.discount),
          discountText(bill.discount),
        ],
        ["tip", t("orders.tip"), rupees(bill.tip)],
      ];
      if (roundingBox.checked) {
        rows.push(["rounding", t("orders.rounding"), roundingText(bill.roundingAdj)]);
      }
      rows.push(["total", t("orders.total"), rupees(bill.finalTotal)]);
      breakdown.replaceChildren(
        ...rows.map(([name, label, amount]) => {
          const row = element("div", `abd-row abd-row--${name}`);
          row.dataset.row = name;
          row.append(element("span", "", label), element("span", "abd-amount", amount));
          return row;
        }),
      );
      roundingState.textContent = roundingBox.checked ? "ON" : "OFF";
    }

    const setEnabled = (enabled: boolean) => {
      for (const control of controls) control.disabled = !enabled;
    };

    /** The handler's answer; a throw counts as false. */
    const settle = async (method: BillingMethod) => {
      try {
        return (
          (await onPaymentMethodSelected(method, {
            ...figures(),
            paymentMethod: method,
            isCheckIn: method === "check_in",
          })) === true
        );
      } catch {
        return false;
      }
    };

    async function press(method: BillingMethod) {
      const pressed = payButtons.get(method);
      if (busy || hidden || !pressed) return;
      if (method === "split") {
        // Hidden, not disabled: the split dialog takes the screen meanwhile.
        hidden = true;
        dialog.backdrop.style.display = "none";
        if (await settle(method)) return close();
        hidden = false;
        dialog.backdrop.style.display = "";
        return;
      }
      busy = true;
      setEnabled(false);
      const content = [...pressed.childNodes];
      pressed.classList.add("abd-pay--busy");
      pressed.replaceChildren(element("span", "abd-spinner"), document.createTextNode(PROCESSING));
      if (await settle(method)) return close();
      busy = false;
      setEnabled(true);
      pressed.classList.remove("abd-pay--busy");
      pressed.replaceChildren(...content);
    }

    update();
  });
}
