// The frame around every screen after log-in (/dashboard/*): sidebar, header,
// the screen of the current inner route, and the work that starts once a
// user is logged in: the restaurant's preferences, the printers' connection
// state, the notification poll, offline mode, the frame's keys and the
// shortcuts popover, and log-out. Leaving the frame stops every timer,
// listener and printer watch it started.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Navigate, Route, Routes, useLocation, useNavigate } from "react-router-dom";
import { useLanguage } from "../context/LanguageContext";
import { useOnlinePlatforms } from "../context/OnlinePlatformsContext";
import { usePermissions } from "../context/PermissionsContext";
import { useTheme } from "../context/ThemeContext";
import { useDashboardSession } from "../hooks/dashboard/useDashboardSession";
import { dropEarlyMenuRead, startEarlyMenuRead } from "../hooks/orders/earlyMenuRead";
import { useFrameKeys, type FrameKeyActions } from "../hooks/useFrameKeys";
import { useLandingView } from "../hooks/dashboard/useLandingView";
import { useNotifications } from "../hooks/dashboard/useNotifications";
import { OFFLINE_ALERT, useOfflineMode } from "../hooks/dashboard/useOfflineMode";
import { usePlatformStatus } from "../hooks/onlineOrders/usePlatformStatus";
import { usePrinterIndicators, type PrinterAlert } from "../hooks/printing/usePrinterIndicators";
import { useTestPrints } from "../hooks/printing/useTestPrints";
import { useToast } from "../hooks/useToast";
import { useWindowWidth } from "../hooks/useWindowWidth";
import { AuthService } from "../services/authService";
import { OfflineMenuService } from "../services/offlineMenuService";
import type { AlertType } from "../types/feedback";
import {
  DASHBOARD_PATH,
  getAccessibleMenuItems,
  getPageTitle,
  mayOpenTransfers,
  routeRedirect,
  trimmed,
  type Viewer,
} from "../domain/dashboard/dashboardMenu";
import { DEFAULT_MENU_SET } from "../domain/orders/orderMenu";
import { QrOrdersButton } from "./qrOrders/QrOrdersButton";
import {
  BluetoothPrinterSetup,
  DashboardHome,
  DocumentsPage,
  FranchiseAnalytics,
  FranchiseInventoryTransfers,
  InventoryControl,
  MenuManagementScreen,
  MenuManagementScreenTokenized,
  NetworkPrinterSetup,
  NewStaffShift,
  OnlineOrdersPopup,
  type OnlineOrdersTab,
  Orders,
  OrdersTokenized,
  PrinterCanvasPage,
  RecipeManagementScreen,
  ReservationsScreen,
  SettingsPage,
  SupportChatModal,
  SupportScreen,
  TableLayout,
  USBPrinterSetup,
} from "./Dashboard/dashboardScreens";
import { DashboardHeader } from "./Dashboard/DashboardHeader";
import { KeyboardShortcutsPopover } from "./Dashboard/KeyboardShortcutsPopover";
import { PlatformButtons } from "./Dashboard/PlatformButtons";
import type { PrinterKind } from "./Dashboard/PrinterIndicators";
import { NotificationBell } from "./Dashboard/NotificationBell";
import { loadAndApplyPreferences } from "./Dashboard/restaurantPreferences";
import { Sidebar } from "./Dashboard/Sidebar";
import { FuturisticAlert } from "./FuturisticAlert";
import { VersionPopup } from "./VersionPopup";
import { TOKENIZATION_KEY } from "./Settings/SettingsPreferences";
import "./Dashboard/DashboardLayout.css";

const MOBILE_MAX_WIDTH = 1024;
const COMPACT_HEADER_MAX_WIDTH = 960;
const FRAME_ALERT_AUTO_CLOSE_MS = 3000;

interface FrameAlert {
  type: AlertType;
  title: string;
  message: string;
  onConfirm?: () => void;
}

const readTokenization = () => localStorage.getItem(TOKENIZATION_KEY) === "true";

export function DashboardLayout() {
  const navigate = useNavigate();
  const location = useLocation();
  const { setTheme } = useTheme();
  const { permissions } = usePermissions();
  const session = useDashboardSession();
  const { user, accountType, userEmail, isBranchUser, franchise } = session;

  const [sidebarOpen, setSidebarOpen] = useState(false);
  const closeSidebarWhenNarrow = useCallback((width: number) => {
    if (width <= MOBILE_MAX_WIDTH) setSidebarOpen(false);
  }, []);
  const width = useWindowWidth(closeSidebarWhenNarrow);
  const isMobile = width <= MOBILE_MAX_WIDTH;
  const isCompactHeader = width <= COMPACT_HEADER_MAX_WIDTH;

  const [restaurantName, setRestaurantName] = useState("Quillmar");
  const [restaurantLogo, setRestaurantLogo] = useState<string | null>(null);
  const [tokenizationEnabled, setTokenizationEnabled] = useState(readTokenization);
  const [alert, setAlert] = useState<FrameAlert | null>(null);
  const [versionOpen, setVersionOpen] = useState(false);
  const [chatOpen, setChatOpen] = useState(false);
  const [shortcutsOpen, setShortcutsOpen] = useState(false);
  const shortcutsButton = useRef<HTMLSpanElement>(null);
  const [printerSetup, setPrinterSetup] = useState<PrinterKind | null>(null);
  const [onlineOrdersTab, setOnlineOrdersTab] = useState<OnlineOrdersTab | null>(null);
  const { isSwiggyEnabled, isZomatoEnabled } = useOnlinePlatforms();
  const platformsOnline = usePlatformStatus();

  const showPrinterAlert = useCallback((a: PrinterAlert) => setAlert(a), []);
  const printers = usePrinterIndicators(showPrinterAlert);
  const landing = useLandingView(accountType);
  const bell = useNotifications(Boolean(user));

  // Not logged in: the log-in screen, and nothing of the start below.
  const loggedIn = AuthService.isAuthenticated();
  const { check: checkPrinters, reconnect: reconnectPrinter } = printers;
  const applyPreferences = () =>
    loadAndApplyPreferences({ setTheme, setRestaurantName, setRestaurantLogo }).then(checkPrinters);
  useEffect(() => {
    if (!loggedIn) return;
    void applyPreferences();
    void reconnectPrinter();
    // Once per visit of the dashboard.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  // When the network returns, the profile may have changed meanwhile.
  const isOnline = useOfflineMode(
    () => {
      if (loggedIn) void applyPreferences();
    },
    () => setAlert({ ...OFFLINE_ALERT }),
  );

  const prints = useTestPrints();
  const frameKeys: FrameKeyActions = {
    goToOrders: () => {
      navigate(DASHBOARD_PATH);
      landing.setCurrentView("orders");
    },
    openTableLayout: () => {
      navigate(DASHBOARD_PATH);
      landing.setCurrentView("tableLayout");
    },
    openPrinterSetup: setPrinterSetup,
    bluetoothTestPrint: () => void prints.bluetooth(),
    networkTestPrint: () => void prints.network(),
    openSettings: () => navigate("/dashboard/settings", { state: { activeSection: "printer" } }),
    openAnalytics: () => navigate("/dashboard/home"),
  };
  useFrameKeys(frameKeys, () => setShortcutsOpen(false));

  // Token mode follows the settings at once: any storage event and every route change.
  useEffect(() => {
    const reread = () => setTokenizationEnabled(readTokenization());
    window.addEventListener("storage", reread);
    return () => window.removeEventListener("storage", reread);
  }, []);
  useEffect(() => setTokenizationEnabled(readTokenization()), [location.pathname]);

  const viewer: Viewer = { accountType, permissions, isBranchUser, franchise, isOnline };
  const entries = getAccessibleMenuItems(viewer);
  const pageTitle = getPageTitle(landing.currentView, location.pathname, entries);

  // A visit the transfers screen's franchise rule sends back is told why,
  // as the inventory screen tells a press it refuses by the same rule.
  const toast = useToast();
  const { t } = useLanguage();
  const refusedAsFranchiseOnly =
    user !== undefined && routeRedirect(location.pathname, viewer)?.franchiseOnly === true;
  useEffect(() => {
    if (!refusedAsFranchiseOnly) return;
    toast.warning(
      t("inventoryControl.toast.accessRestricted"),
      t("inventoryControl.toast.franchiseOnlyMessage"),
      { duration: 4000 },
    );
    // Once per refused visit, whatever the language does meanwhile.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [refusedAsFranchiseOnly]);

  const confirmLogout = useCallback(
    () =>
      setAlert({
        type: "warning",
        title: "Confirm Logout",
        message: "Are you sure you want to logout?",
        onConfirm: () => AuthService.logout(),
      }),
    [],
  );

  const afterPrinterSetup = useCallback(() => {
    setPrinterSetup(null);
    void checkPrinters();
  }, [checkPrinters]);

  // The order screen's opening dishes read starts with the frame, beside the
  // loading of the screen's code, when the frame opens on it; it is dropped
  // unclaimed once another screen shows.
  const onLanding =
    trimmed(location.pathname) === DASHBOARD_PATH &&
    landing.currentView === "orders" &&
    !tokenizationEnabled;
  useState(() => {
    if (loggedIn && onLanding)
      startEarlyMenuRead(OfflineMenuService.isOnline(), DEFAULT_MENU_SET.name);
  });
  useEffect(() => {
    if (!onLanding) dropEarlyMenuRead();
  }, [onLanding]);
  useEffect(() => dropEarlyMenuRead, []);

  const landingScreen = useMemo(() => {
    if (landing.currentView === "tableLayout") return <TableLayout {...landing.tableLayoutProps} />;
    return tokenizationEnabled ? (
      <OrdersTokenized {...landing.orderScreenProps} />
    ) : (
      <Orders {...landing.orderScreenProps} />
    );
  }, [
    landing.currentView,
    landing.tableLayoutProps,
    landing.orderScreenProps,
    tokenizationEnabled,
  ]);

  if (!loggedIn) return <Navigate to="/login" replace />;

  const redirect = routeRedirect(location.pathname, viewer)?.to;

  return (
    <div className={`dashboard${sidebarOpen ? " dashboard--sidebar-open" : ""}`}>
      <Sidebar
        open={sidebarOpen}
        onToggle={() => setSidebarOpen((o) => !o)}
        entries={entries}
        currentPath={location.pathname}
        onNavigate={(path) => {
          navigate(path);
          setSidebarOpen(false);
        }}
        restaurantName={restaurantName}
        restaurantLogo={restaurantLogo}
        userEmail={userEmail}
        accountType={accountType}
        onLogout={confirmLogout}
      />
      {isMobile && sidebarOpen && (
        <div
          className="dashboard-overlay"
          data-testid="sidebar-overlay"
          onClick={() => setSidebarOpen(false)}
        />
      )}
      <div className="dashboard__main">
        <DashboardHeader
          pageTitle={pageTitle}
          onOpenVersion={() => setVersionOpen(true)}
          centre={
            <PlatformButtons
              swiggyEnabled={isSwiggyEnabled}
              zomatoEnabled={isZomatoEnabled}
              online={platformsOnline}
              onOpenOrders={setOnlineOrdersTab}
              onOpenChat={() => setChatOpen(true)}
            />
          }
          indicators={printers.indicators}
          compact={isCompactHeader}
          onOpenPrinterSetup={setPrinterSetup}
          shortcutsOpen={shortcutsOpen}
          shortcutsButtonRef={shortcutsButton}
          onToggleShortcuts={() => setShortcutsOpen((o) => !o)}
          bell={
            <NotificationBell
              notifications={bell.notifications}
              onMarkAsRead={bell.markAsRead}
              onClearAll={bell.clearAll}
              onRemove={bell.remove}
              onTestNotification={bell.addTest}
            />
          }
          onLogout={confirmLogout}
        />
        <main className="dashboard__content">
          {redirect ? (
            <Navigate to={redirect} replace />
          ) : (
            <Routes>
              <Route index element={landingScreen} />
              <Route path="home" element={<DashboardHome />} />
              <Route path="franchise-analytics" element={<FranchiseAnalytics />} />
              <Route
                path="menu"
                element={
                  tokenizationEnabled ? <MenuManagementScreenTokenized /> : <MenuManagementScreen />
                }
              />
              <Route path="recipes" element={<RecipeManagementScreen />} />
              <Route path="documents" element={<DocumentsPage />} />
              <Route
                path="inventory"
                element={<InventoryControl mayOpenTransfers={mayOpenTransfers(viewer)} />}
              />
              <Route path="inventory-transfers" element={<FranchiseInventoryTransfers />} />
              <Route path="staff" element={<NewStaffShift />} />
              <Route path="support" element={<SupportScreen />} />
              <Route path="reservations" element={<ReservationsScreen />} />
              <Route path="settings" element={<SettingsPage />} />
              <Route path="printer-canvas" element={<PrinterCanvasPage />} />
              <Route path="*" element={<div key="other">{landingScreen}</div>} />
            </Routes>
          )}
        </main>
      </div>

      <BluetoothPrinterSetup
        isOpen={printerSetup === "bluetooth"}
        onClose={() => setPrinterSetup(null)}
        onSuccess={afterPrinterSetup}
        autoDiscover
      />
      <USBPrinterSetup
        isOpen={printerSetup === "usb"}
        onClose={() => setPrinterSetup(null)}
        onSuccess={afterPrinterSetup}
        autoDiscover
      />
      <NetworkPrinterSetup
        isOpen={printerSetup === "network"}
        onClose={() => setPrinterSetup(null)}
        onSuccess={afterPrinterSetup}
      />
      <KeyboardShortcutsPopover
        isOpen={shortcutsOpen}
        onClose={() => setShortcutsOpen(false)}
        currentPage={location.pathname}
        anchorRef={shortcutsButton}
      />
      <OnlineOrdersPopup
        isOpen={onlineOrdersTab !== null}
        onClose={() => setOnlineOrdersTab(null)}
        initialTab={onlineOrdersTab ?? "all"}
        onOrderSelect={(order) => {
          // The popup stays open; the order screen takes the order.
          landing.handOnlineOrder(order);
          navigate("/dashboard");
        }}
      />
      <SupportChatModal isOpen={chatOpen} onClose={() => setChatOpen(false)} />
      <VersionPopup isOpen={versionOpen} onClose={() => setVersionOpen(false)} />
      <FuturisticAlert
        isOpen={alert !== null}
        onClose={() => setAlert(null)}
        type={alert?.type ?? "info"}
        title={alert?.title ?? ""}
        message={alert?.message ?? ""}
        confirmText="OK"
        onConfirm={alert?.onConfirm}
        autoClose={
          alert?.type === "success" || alert?.type === "info" ? FRAME_ALERT_AUTO_CLOSE_MS : 0
        }
      />
      <QrOrdersButton />
    </div>
  );
}
