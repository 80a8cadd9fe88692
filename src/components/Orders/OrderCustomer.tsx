// The order screen's diner parts wired to its state: the bill pane's diner
// button and panel (never for a delivery-platform order) and the diner dialog.
import type { OrderScreen } from "../../hooks/orders/useOrderScreen";
import { CustomerModal } from "./CustomerModal";
import { CustomerButton, CustomerPanel } from "./CustomerPanel";

const platformOrderShown = (screen: OrderScreen) => screen.props.activeOnlineOrder != null;

export function OrderCustomerButton({ screen }: { screen: OrderScreen }) {
  const { showCustomerPanel, dispatch } = screen.cart;
  if (platformOrderShown(screen)) return null;
  return (
    <CustomerButton
      open={showCustomerPanel}
      onToggle={() =>
        dispatch({ type: "dinerViewSet", view: { showCustomerPanel: !showCustomerPanel } })
      }
    />
  );
}

export function OrderCustomerPanel({ screen }: { screen: OrderScreen }) {
  const { cart, diner } = screen;
  if (!cart.showCustomerPanel || platformOrderShown(screen)) return null;
  return (
    <CustomerPanel
      customer={cart.selectedCustomer}
      phoneInput={cart.customerPhoneInput}
      verifying={cart.isVerifyingCustomer}
      isOnline={screen.isOnline}
      onPhoneInput={(typed) => void diner.handlePhoneInputChange(typed)}
      onAdd={diner.openCustomerModal}
      onEdit={diner.openCustomerModal}
      onRemove={diner.handleRemoveCustomer}
    />
  );
}

export function OrderCustomerModal({ screen }: { screen: OrderScreen }) {
  const { cart, diner } = screen;
  return (
    <CustomerModal
      isOpen={cart.showCustomerModal}
      onClose={diner.closeCustomerModal}
      onSave={diner.handleSaveCustomer}
      existingCustomer={diner.modalCustomer}
    />
  );
}
