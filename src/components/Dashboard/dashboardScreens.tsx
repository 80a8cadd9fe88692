// The screens and dialogs the dashboard hosts, by the names the frame uses.
import { lazy, Suspense } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { OrderScreenProps, TableLayoutProps } from "../../hooks/dashboard/useLandingView";
import type { OrderPlatform } from "../../hooks/onlineOrders/useOnlineOrdersFeed";
import type { OnlineOrdersPopupProps } from "../onlineOrders/OnlineOrdersPopup";
import type { InventoryControlProps } from "../../pages/InventoryControl";

// The order screen loads with its route; until its code arrives the region stands empty.
const OrdersScreen = lazy(() => import("../../pages/Orders"));
export function Orders(props: OrderScreenProps) {
  return (
    <Suspense fallback={<section aria-label="Orders" aria-busy="true" />}>
      <OrdersScreen {...props} />
    </Suspense>
  );
}
// The token-mode order screen loads the same way.
const OrdersTokenizedScreen = lazy(() => import("../../pages/OrdersTokenized"));
export function OrdersTokenized(props: OrderScreenProps) {
  return (
    <Suspense fallback={<section aria-label="Orders" aria-busy="true" />}>
      <OrdersTokenizedScreen {...props} />
    </Suspense>
  );
}
// The floor plan loads with its view, like the order screen.
const TableLayoutScreen = lazy(() => import("../tableLayout/TableLayout"));
export function TableLayout(props: TableLayoutProps) {
  return (
    <Suspense fallback={<section aria-label="Table Layout" aria-busy="true" />}>
      <TableLayoutScreen {...props} />
    </Suspense>
  );
}
// Loaded with its route, like the other back-office screens.
const LazyFranchiseAnalytics = lazy(
  () => import("../../pages/FranchiseAnalytics/FranchiseAnalytics"),
);
export const FranchiseAnalytics = () => (
  <Suspense fallback={<section aria-label="Franchise Analytics" aria-busy="true" />}>
    <LazyFranchiseAnalytics />
  </Suspense>
);
// Loaded with its route, like the order screen.
const LazyMenuManagementScreen = lazy(() => import("../../pages/MenuManagementScreen"));
export const MenuManagementScreen = () => (
  <Suspense fallback={<section aria-label="Menu Management" aria-busy="true" />}>
    <LazyMenuManagementScreen />
  </Suspense>
);
const LazyMenuManagementScreenTokenized = lazy(
  () => import("../../pages/MenuManagementScreenTokenized"),
);
export const MenuManagementScreenTokenized = () => (
  <Suspense fallback={<section aria-label="Menu Management" aria-busy="true" />}>
    <LazyMenuManagementScreenTokenized />
  </Suspense>
);
// Loaded with its route, like the other back-office screens.
const LazyRecipeManagementScreen = lazy(() => import("../../pages/RecipeManagementScreen"));
export const RecipeManagementScreen = () => (
  <Suspense fallback={<section aria-label="Recipe Management" aria-busy="true" />}>
    <LazyRecipeManagementScreen />
  </Suspense>
);
// Loaded with its route, like the other back-office screens.
const LazyDocumentsPage = lazy(() => import("../../pages/DocumentsPage"));
export function DocumentsPage() {
  const { t } = useLanguage();
  return (
    <Suspense fallback={<section aria-label={t("documentsPage.title")} aria-busy="true" />}>
      <LazyDocumentsPage />
    </Suspense>
  );
}
const LazyInventoryControl = lazy(() => import("../../pages/InventoryControl"));
export const InventoryControl = (props: InventoryControlProps) => (
  <Suspense fallback={<section aria-label="Inventory Control" aria-busy="true" />}>
    <LazyInventoryControl {...props} />
  </Suspense>
);
const LazyFranchiseInventoryTransfers = lazy(
  () => import("../../pages/FranchiseInventoryTransfers/FranchiseInventoryTransfers"),
);
export const FranchiseInventoryTransfers = () => (
  <Suspense fallback={<section aria-label="Inventory Transfers" aria-busy="true" />}>
    <LazyFranchiseInventoryTransfers />
  </Suspense>
);
const LazyNewStaffShift = lazy(() => import("../Staff&Shift/NewStaffShift"));
export const NewStaffShift = () => (
  <Suspense fallback={<section aria-label="Staff & Shift" aria-busy="true" />}>
    <LazyNewStaffShift />
  </Suspense>
);
const LazySupportScreen = lazy(() => import("../../pages/SupportScreen"));
export const SupportScreen = () => (
  <Suspense fallback={<section aria-label="Support" aria-busy="true" />}>
    <LazySupportScreen />
  </Suspense>
);
// Loaded with its route: its code stays out of the start-up bundle.
const ReservationsPage = lazy(() => import("../../pages/ReservationsScreen"));
export const ReservationsScreen = () => (
  <Suspense fallback={<p>Loading Reservations Page...</p>}>
    <ReservationsPage />
  </Suspense>
);
const LazySettingsPage = lazy(() => import("../../pages/SettingsPage"));
export const SettingsPage = () => (
  <Suspense fallback={<section aria-label="Settings" aria-busy="true" />}>
    <LazySettingsPage />
  </Suspense>
);

const LazyPrinterCanvasPage = lazy(() =>
  import("../PrinterCanvas/PrinterCanvasPage").then((m) => ({ default: m.PrinterCanvasPage })),
);
export const PrinterCanvasPage = () => (
  <Suspense fallback={null}>
    <LazyPrinterCanvasPage />
  </Suspense>
);

// The analytics home loads with its route, like the other back-office screens.
const LazyDashboardHome = lazy(() =>
  import("../Dashboards/DashboardHome").then((m) => ({ default: m.DashboardHome })),
);
export function DashboardHome() {
  const { t } = useLanguage();
  return (
    <Suspense
      fallback={
        <section className="dashboard-home" aria-label={t("sidebar.dashboard")} aria-busy="true" />
      }
    >
      <LazyDashboardHome />
    </Suspense>
  );
}

export { BluetoothPrinterSetup } from "../Settings/printers/BluetoothPrinterSetup";
export { NetworkPrinterSetup } from "../Settings/printers/NetworkPrinterSetup";
export { USBPrinterSetup } from "../Settings/printers/USBPrinterSetup";

export interface ModalProps {
  isOpen: boolean;
  onClose: () => void;
}

export { SupportChatModal } from "../Support/SupportChatModal";

export type OnlineOrdersTab = OrderPlatform;

// Kept mounted for the dashboard's life, shown or not: its platform
// subscription and its size and place outlive each opening.
const LazyOnlineOrdersPopup = lazy(() => import("../onlineOrders/OnlineOrdersPopup"));
export function OnlineOrdersPopup(props: OnlineOrdersPopupProps) {
  return (
    <Suspense fallback={null}>
      <LazyOnlineOrdersPopup {...props} />
    </Suspense>
  );
}
