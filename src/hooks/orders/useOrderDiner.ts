// The diner of the order on screen: the panel's phone field that looks a
// number up as soon as it has ten digits, attaching and detaching the diner,
// and what the diner dialog is opened with. The state itself lives with the
// order (useOrderCart), since a clear or a fresh table drops the diner too.
//
// Lookups need the network: offline the field takes no input. A failed
// lookup is only logged (without the number) and leaves the digits typed, so
// the cashier can carry on in the dialog.
import { useCallback, useMemo } from "react";
import { phoneDigits } from "../../domain/orders/dinerText";
import {
  findOrCreateCustomer,
  getCustomerBalance,
  withoutPhone,
} from "../../services/loyaltyService";
import type { CustomerData } from "../../types/customer";
import { createLogger } from "../../utils/logger";
import type { DinerView } from "../../domain/orders/orderReducer";
import type { OrderCart } from "./useOrderCart";

const log = createLogger("Orders");

type DinerState = Pick<OrderCart, "selectedCustomer" | "prefillCustomerPhone" | "dispatch">;

/** A diner handed to the dialog for a number the loyalty programme has no name for. */
function newDinerFor(phone: string): CustomerData {
  return { phone, name: "", age: "", gender: "", ltv: 0, balance: 0, isExisting: false };
}

export function useOrderDiner(state: DinerState, isOnline: boolean) {
  const { dispatch } = state;
  const setView = useCallback(
    (view: Partial<DinerView>) => dispatch({ type: "dinerViewSet", view }),
    [dispatch],
  );

  const handleSaveCustomer = useCallback(
    (customer: CustomerData) => dispatch({ type: "dinerChosen", customer }),
    [dispatch],
  );

  const handleRemoveCustomer = useCallback(() => {
    dispatch({ type: "dinerDropped" });
    setView({ showCustomerPanel: false });
  }, [dispatch, setView]);

  const handlePhoneInputChange = useCallback(
    async (typed: string) => {
      if (!isOnline) return;
      const phone = phoneDigits(typed);
      if (phone === undefined) return;
      setView({ customerPhoneInput: phone });
      if (phone.length !== 10) return;
      setView({ isVerifyingCustomer: true });
      try {
        const found = await findOrCreateCustomer({ phone, name: "" });
        if (!found.is_new && found.name) {
          const balance = await getCustomerBalance(phone);
          handleSaveCustomer({
            phone,
            name: found.name,
            age: found.age == null ? "" : String(found.age),
            gender: found.gender ?? "",
            ltv: balance.points_balance ?? 0,
            balance: Number(balance.balance) || 0,
            isExisting: true,
          });
          setView({ customerPhoneInput: "" });
        } else {
          setView({ prefillCustomerPhone: phone, showCustomerModal: true });
        }
      } catch (error) {
        const text = error instanceof Error ? error.message : String(error);
        log.warn(`Customer lookup failed: ${withoutPhone(text)}`);
      } finally {
        setView({ isVerifyingCustomer: false });
      }
    },
    [isOnline, handleSaveCustomer, setView],
  );

  const openCustomerModal = useCallback(() => setView({ showCustomerModal: true }), [setView]);

  /** Closing the dialog drops the number handed to it. */
  const closeCustomerModal = useCallback(
    () => setView({ showCustomerModal: false, prefillCustomerPhone: "" }),
    [setView],
  );

  const { prefillCustomerPhone, selectedCustomer } = state;
  const modalCustomer = useMemo(
    () => (prefillCustomerPhone ? newDinerFor(prefillCustomerPhone) : selectedCustomer),
    [prefillCustomerPhone, selectedCustomer],
  );

  return {
    handlePhoneInputChange,
    handleSaveCustomer,
    handleRemoveCustomer,
    openCustomerModal,
    closeCustomerModal,
    /** What the dialog opens with: the handed-over number as a new diner, else the attached one. */
    modalCustomer,
  };
}

export type OrderDiner = ReturnType<typeof useOrderDiner>;
