// The payment method dialog: asks how a bill was paid before it is saved as
// settled. A method button answers that method; Cancel or a click on the
// backdrop answers nothing. Drawn outside React, plain text only, and
// removed with its styles once answered.
import {
  STANDARD_DIALOG_LOOK,
  type DialogScreen,
  type PaymentChoice,
} from "../../domain/orders/billingChoice";
import { button, element, mountDialog } from "./dialogDom";

const CSS = `
.pmd-backdrop{position:fixed;inset:0;z-index:1000;display:flex;align-items:center;justify-content:center;background:rgba(0,0,0,.5)}
.pmd-box{min-width:320px;max-width:400px;background:#fff;color:#1e293b;border-radius:14px;padding:20px;box-shadow:0 20px 40px rgba(0,0,0,.3)}
.pmd-box h2{margin:0 0 6px;font-size:18px}.pmd-box p{margin:0 0 14px;color:#475569;white-space:pre-line}
.pmd-row{display:grid;grid-template-columns:repeat(3,1fr);gap:8px}
.pmd-method{border:0;border-radius:10px;padding:10px;color:#fff;font-weight:600;cursor:pointer}
.pmd-method--cash{background:#f97316}.pmd-method--card{background:#2563eb}.pmd-method--upi{background:#16a34a}
.pmd-method--split{background:#0d9488;width:100%;margin-top:8px}
.pmd-foot{display:flex;justify-content:flex-end;margin-top:12px}
.pmd-cancel{border:0;background:none;color:#64748b;text-decoration:underline;cursor:pointer}
`;

export function showPaymentMethodDialog({
  t,
  online,
  splitOffered = STANDARD_DIALOG_LOOK.splitOffered,
}: DialogScreen): Promise<PaymentChoice | null> {
  return new Promise((resolve) => {
    const answer = (choice: PaymentChoice | null) => {
      dialog.remove();
      resolve(choice);
    };
    const method = (choice: PaymentChoice, text: string) =>
      button(`pmd-method pmd-method--${choice}`, text, () => answer(choice));
    const cash = method("cash", t("orders.cash"));
    const card = method("card", t("orders.card"));
    const upi = method("upi", t("orders.upi"));
    const dialog = mountDialog("pmd", CSS, {
      c: () => cash.click(),
      u: () => upi.click(),
      i: () => card.click(),
    });
    const row = element("div", "pmd-row");
    row.append(cash, card, upi);
    const foot = element("div", "pmd-foot");
    foot.append(button("pmd-cancel", t("orders.cancel"), () => answer(null)));
    dialog.box.append(
      element("h2", "", t("orders.confirmPayment")),
      element("p", "", t("orders.selectPaymentMethod")),
      row,
    );
    if (online && splitOffered) {
      const split = t("orders.splitPayment");
      dialog.box.append(method("split", split === "orders.splitPayment" ? "Split Payment" : split));
    }
    dialog.box.append(foot);
    dialog.backdrop.addEventListener("click", (event) => {
      if (event.target === dialog.backdrop) answer(null);
    });
  });
}
