import { fireEvent, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { translate } from "../../utils/translations/translate";
import { translations } from "../../utils/translations/translations";
import type { TranslationKey } from "../../utils/translations/types";
import { showPaymentMethodDialog } from "./paymentMethodDialog";

const t = (key: TranslationKey) => translate(translations, "en", key);
const ask = (online = true) => showPaymentMethodDialog({ t, online });

afterEach(() => {
  document.body.innerHTML = "";
});

describe("the payment method dialog", () => {
  it.each([
    ["Cash", "cash"],
    ["Card", "card"],
    ["UPI", "upi"],
    ["Split Payment", "split"],
  ])("%s answers %s and removes the dialog", async (name, method) => {
    const answer = ask();
    expect(screen.getByRole("dialog")).toHaveTextContent(
      "Select payment method used for this bill",
    );
    fireEvent.click(screen.getByRole("button", { name }));
    await expect(answer).resolves.toBe(method);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
    ["the backdrop", () => fireEvent.click(screen.getByRole("dialog").parentElement!)],
  ])("%s answers nothing", async (_, dismiss) => {
    const answer = ask();
    dismiss();
    await expect(answer).resolves.toBeNull();
  });

  it.each([
    ["offline", { t, online: false }],
    ["where split is not offered", { t, online: true, splitOffered: false }],
  ])("u presses UPI; %s there is no Split Payment", async (_, screenFacts) => {
    const answer = showPaymentMethodDialog(screenFacts);
    expect(screen.queryByRole("button", { name: "Split Payment" })).toBeNull();
    fireEvent.keyDown(document.body, { key: "u" });
    await expect(answer).resolves.toBe("upi");
  });
});
