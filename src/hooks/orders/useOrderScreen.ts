// The standard order screen's state as one object: the view, the menu, the
// order being built, the dialogs and the alert. Opening starts the Bluetooth
// printers' automatic reconnection (stopped when the screen closes) and reads
// the restaurant profile once for the GST rates (9 and 9 when it fails).
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { TOKEN, type FoodTypeFilter } from "../../domain/orders/orderMenu";
import type { OrderView, PlatformOrderView, RecentOrdersRef } from "./orderScreenTypes";
import {
  STANDARD_FINAL_BILL_RULES,
  TOKEN_FINAL_BILL_RULES,
} from "../../domain/orders/finalBillUseCases";
import { STANDARD_KITCHEN_RULES, TOKEN_KITCHEN_RULES } from "../../domain/orders/kitchenUseCases";
import { tokenMenuSet } from "../../domain/orders/tokenMode";
import {
  startAutoReconnectService,
  stopAutoReconnectService,
} from "../../services/bluetoothAutoReconnect";
import type { CustomerDetails } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { createLogger } from "../../utils/logger";
import { useDishPicking } from "./useDishPicking";
import type { SetupKind } from "../useFrameKeys";
import { useFinalBill } from "./useFinalBill";
import { useKitchenActions } from "./useKitchenActions";
import type { OrderScreenProps } from "../dashboard/useLandingView";
import { useOfflineSync } from "../useOfflineSync";
import { useOrderAlert } from "./useOrderAlert";
import { useOrderCart } from "./useOrderCart";
import { useOrderDialogs } from "./useOrderDialogs";
import { useOrderDiner } from "./useOrderDiner";
import { useOrderLoading, useSourceOrderCancel } from "./useOrderLoading";
import { useOrderMenu, type MenuSetChoice } from "./useOrderMenu";
import { usePlatformOrder } from "./usePlatformOrder";
import { useSaveOrder } from "./useSaveOrder";
import { usePrintChoice } from "./usePrintChoice";
import { useQuickPayment } from "./useQuickPayment";

const log = createLogger("Orders");

/** Token mode starts on the "Token" set, then takes the one the set names decide. */
const TOKEN_MENU: MenuSetChoice = { initial: TOKEN, pick: tokenMenuSet };

export const PROFILE_UNAVAILABLE = "Unable to fetch customer details in offline mode";

/** The restaurant profile, online or from the local copy. */
export async function getCustomerDetails(): Promise<CustomerDetails> {
  const details = await offlineCustomerService.getCustomerDetails();
  if (!details) throw new Error(PROFILE_UNAVAILABLE);
  return details;
}

/**
 * `tokenMode`: the token screen's menu set, the diner kept in the persisted
 * cart, and its token rules for the KOT, parking, the final bill, saving and
 * loading orders; the token screen
 * adds its own cart, payment and keys on top.
 */
export function useOrderScreen(props: OrderScreenProps, tokenMode = false) {
  const [activeView, setActiveView] = useState<OrderView>("create");
  const [searchQuery, setSearchQuery] = useState("");
  const [recentOrdersSearchQuery, setRecentOrdersSearchQuery] = useState("");
  const [selectedCategory, setSelectedCategory] = useState("all");
  const [selectedFoodType, setSelectedFoodType] = useState<FoodTypeFilter>("all");
  const { isOnline } = useOfflineSync();
  const alerts = useOrderAlert();
  const menu = useOrderMenu(isOnline, alerts.showAlert, tokenMode ? TOKEN_MENU : undefined);
  const cart = useOrderCart(props, alerts.showAlert, tokenMode);
  const dialogs = useOrderDialogs();
  const picking = useDishPicking(cart, dialogs, isOnline);
  const printing = usePrintChoice(cart, alerts, dialogs);
  const cancelOriginalOrderIfModified = useSourceOrderCancel(cart);
  const stores = { cart, alerts, printing, isOnline, cancelOriginalOrderIfModified };
  const kitchen = useKitchenActions({
    ...stores,
    rules: tokenMode ? TOKEN_KITCHEN_RULES : STANDARD_KITCHEN_RULES,
  });
  const payment = useQuickPayment(stores);
  const diner = useOrderDiner(cart, isOnline);
  const finalBill = useFinalBill({
    ...stores,
    dialogs,
    rules: tokenMode ? TOKEN_FINAL_BILL_RULES : STANDARD_FINAL_BILL_RULES,
  });
  const loading = useOrderLoading({
    cart,
    isOnline,
    setActiveView,
    frameTable: props.selectedTable,
    tokenMode,
  });
  const saving = useSaveOrder({
    cart,
    alerts,
    isOnline,
    openSplitPaymentModal: finalBill.openSplitPaymentModal,
    cancelOriginalOrderIfModified,
    tokenMode,
  });
  const platform = usePlatformOrder({
    cart,
    alerts,
    activeOnlineOrder: props.activeOnlineOrder,
    onClearActiveOnlineOrder: props.onClearActiveOnlineOrder,
    setActiveView,
  });
  const { dispatch } = cart;
  /**
   * The recent view's handle. The view is drawn only while shown and reads
   * its list each time it opens, so an order sent out meanwhile is listed.
   */
  const recentOrdersRef = useRef<RecentOrdersRef>(null);

  // The list reloads after an action that stores an order; the view reads
  // its list anyway each time it opens.
  const { handlePrintKOT, handleParkOrder } = kitchen;
  const { handleFinaliseBill } = finalBill;
  const actions = useMemo(() => {
    const refreshOrders = () => recentOrdersRef.current?.refreshOrders();
    return {
      printKot: () => handlePrintKOT().then(refreshOrders),
      park: () => handleParkOrder().then(refreshOrders),
      finalise: () => handleFinaliseBill().then(refreshOrders),
    };
  }, [handlePrintKOT, handleParkOrder, handleFinaliseBill]);

  const shownOrder = props.activeOnlineOrder;
  const { onlineOrderDetails, estimatedTime, loadingOnlineOrder } = cart;
  /** The bill pane's platform parts while the frame hands a platform order over. */
  const platformView = useMemo<PlatformOrderView | null>(
    () =>
      shownOrder
        ? {
            order: shownOrder,
            details: onlineOrderDetails,
            estimatedTime,
            busy: loadingOnlineOrder,
            onAccept: () => void platform.handleAcceptOnlineOrder(),
            onMarkReady: () => void platform.handleMarkReadyOnlineOrder(),
            onReject: platform.handleRejectOnlineOrder,
            onPrint: () => void actions.printKot(),
            onEditTime: platform.editEstimatedTime,
            onClose: platform.closeOnlineOrder,
          }
        : null,
    [shownOrder, onlineOrderDetails, estimatedTime, loadingOnlineOrder, platform, actions],
  );

  const { setShowBluetoothSetup, setShowUSBSetup, setShowNetworkSetup } = dialogs;
  /** Ctrl+B, Ctrl+U and Ctrl+N: the printer set-up dialog of that kind. */
  const openPrinterSetup = useCallback(
    (kind: SetupKind) =>
      ({ bluetooth: setShowBluetoothSetup, usb: setShowUSBSetup, network: setShowNetworkSetup })[
        kind
      ](true),
    [setShowBluetoothSetup, setShowUSBSetup, setShowNetworkSetup],
  );

  useEffect(() => {
    startAutoReconnectService();
    return () => stopAutoReconnectService();
  }, []);

  useEffect(() => {
    let open = true;
    getCustomerDetails().then(
      ({ preferences }) => {
        if (!open) return;
        const rate = (value: unknown) => (typeof value === "number" ? value : undefined);
        dispatch({
          type: "gstRatesRead",
          cgst: rate(preferences?.cgst),
          sgst: rate(preferences?.sgst),
        });
      },
      (error: unknown) => log.warn("profile not read; GST stays at 9 and 9", String(error)),
    );
    return () => {
      open = false;
    };
  }, [dispatch]);

  const setViewSearch = useCallback(
    (text: string) => (activeView === "create" ? setSearchQuery : setRecentOrdersSearchQuery)(text),
    [activeView],
  );

  return {
    props,
    isOnline,
    activeView,
    setActiveView,
    searchQuery,
    setSearchQuery,
    recentOrdersSearchQuery,
    setRecentOrdersSearchQuery,
    recentOrdersRef,
    viewSearch: activeView === "create" ? searchQuery : recentOrdersSearchQuery,
    setViewSearch,
    selectedCategory,
    setSelectedCategory,
    selectedFoodType,
    setSelectedFoodType,
    alerts,
    menu,
    cart,
    dialogs,
    picking,
    printing,
    kitchen,
    payment,
    diner,
    finalBill,
    loading,
    saving,
    platform,
    platformView,
    openPrinterSetup,
    actions,
    cancelOriginalOrderIfModified,
  };
}

export type OrderScreen = ReturnType<typeof useOrderScreen>;
