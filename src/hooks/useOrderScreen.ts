// The standard order screen's state as one object: the view, the menu, the
// order being built, the dialogs and the alert. Opening starts the Bluetooth
// printers' automatic reconnection (stopped when the screen closes) and reads
// the restaurant profile once for the GST rates (9 and 9 when it fails).
import { useCallback, useEffect, useRef, useState } from "react";
import { TOKEN, type FoodTypeFilter } from "../components/Orders/orderMenu";
import { tokenMenuSet } from "../components/Orders/tokenMode";
import type { RecentOrdersRef } from "../components/Orders/RecentOrders";
import {
  startAutoReconnectService,
  stopAutoReconnectService,
} from "../services/bluetoothAutoReconnect";
import type { CustomerDetails } from "../services/customerService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { createLogger } from "../utils/logger";
import { useDishPicking } from "./useDishPicking";
import { useFinalBill } from "./useFinalBill";
import { isTypingTarget } from "./useFrameKeys";
import { useKitchenActions } from "./useKitchenActions";
import type { OrderScreenProps } from "./useLandingView";
import { useOfflineSync } from "./useOfflineSync";
import { useOrderAlert } from "./useOrderAlert";
import { useOrderCart } from "./useOrderCart";
import { useOrderDialogs } from "./useOrderDialogs";
import { useOrderDiner } from "./useOrderDiner";
import { useOrderMenu, type MenuSetChoice } from "./useOrderMenu";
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

export type OrderView = "create" | "recent";

/**
 * `tokenMode`: the token screen's menu set and its token rules for the
 * KOT, parking and the final bill; the token screen adds its own cart and
 * payment on top.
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
  const cart = useOrderCart(props, alerts.showAlert);
  const dialogs = useOrderDialogs();
  const picking = useDishPicking(cart, dialogs, isOnline);
  const printing = usePrintChoice(cart, alerts, dialogs);
  const kitchen = useKitchenActions({ cart, alerts, printing, isOnline, tokenMode });
  const payment = useQuickPayment({ cart, alerts, printing, isOnline });
  const diner = useOrderDiner(cart, isOnline);
  const finalBill = useFinalBill({ cart, alerts, printing, dialogs, isOnline, tokenMode });
  const { setCgstPercentage, setSgstPercentage } = cart;
  /**
   * The recent view's handle. The view is drawn only while shown and reads
   * its list each time it opens, so an order sent out meanwhile is listed.
   */
  const recentOrdersRef = useRef<RecentOrdersRef>(null);

  // Escape outside text fields leaves the recent view for order taking; the
  // view itself stops an Escape that only clears its row selection.
  useEffect(() => {
    if (activeView !== "recent") return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !isTypingTarget(event.target)) setActiveView("create");
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, [activeView]);

  useEffect(() => {
    startAutoReconnectService();
    return () => stopAutoReconnectService();
  }, []);

  useEffect(() => {
    let open = true;
    getCustomerDetails().then(
      ({ preferences }) => {
        if (!open) return;
        if (typeof preferences?.cgst === "number") setCgstPercentage(preferences.cgst);
        if (typeof preferences?.sgst === "number") setSgstPercentage(preferences.sgst);
      },
      (error: unknown) => log.warn("profile not read; GST stays at 9 and 9", String(error)),
    );
    return () => {
      open = false;
    };
  }, [setCgstPercentage, setSgstPercentage]);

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
  };
}

export type OrderScreen = ReturnType<typeof useOrderScreen>;
