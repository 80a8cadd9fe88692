// The menu management screen: one menu set at a time (cloud menus, the
// Zomato and Swiggy menus, custom sets kept in browser storage), its bars
// and the screen's one alert. While the active set's items load, only the
// loading text shows; the bars and dialogs are then made anew from the
// screen's state, so their own state (collapsed rows, an open selector)
// starts over after every load.
import { useCallback, useEffect, useState } from "react";
import { FuturisticAlert } from "../components/FuturisticAlert";
import { CreateCustomMenuFlow } from "../components/MenuManagement/CreateCustomMenuFlow";
import { MenuActionsBar, type MenuViewMode } from "../components/MenuManagement/MenuActionsBar";
import { MenuItemsPlaceholder } from "../components/MenuManagement/MenuItemsPlaceholder";
import { MenuSetsSection } from "../components/MenuManagement/MenuSetsSection";
import "../components/MenuManagement/MenuManagement.css";
import { useLanguage } from "../context/LanguageContext";
import { useCustomMenuCreation } from "../hooks/useCustomMenuCreation";
import { useMenuScreen } from "../hooks/useMenuScreen";
import { onlineMenuService } from "../services/onlineMenuService";

const SCREEN_LABEL = "Menu Management";
const VIEW_MODE_KEY = "menuViewMode";
/** Success and info alerts close by themselves; warnings and errors wait. */
const SELF_CLOSING_MS = 3000;

function storedViewMode(): MenuViewMode {
  const stored = localStorage.getItem(VIEW_MODE_KEY);
  return stored === "list" || stored === "grid" ? stored : "grid";
}

export default function MenuManagementScreen() {
  const { t } = useLanguage();
  const state = useMenuScreen();
  const { handleCreateCustomMenu } = useCustomMenuCreation(state);
  const [searchQuery, setSearchQuery] = useState("");
  const [viewMode, setViewMode] = useState<MenuViewMode>(storedViewMode);
  const { alertState, closeAlert, customerDetails, setIsCustomMenuModalOpen } = state;

  useEffect(() => {
    localStorage.setItem(VIEW_MODE_KEY, viewMode);
  }, [viewMode]);

  const openCustomMenuModal = useCallback(
    () => setIsCustomMenuModalOpen(true),
    [setIsCustomMenuModalOpen],
  );
  const closeCustomMenuModal = useCallback(
    () => setIsCustomMenuModalOpen(false),
    [setIsCustomMenuModalOpen],
  );

  if (state.loading) {
    return (
      <section className="mm-screen mm-screen--loading" aria-label={SCREEN_LABEL}>
        <p role="status">{t("menuManagement.loading")}</p>
      </section>
    );
  }

  const selfCloses = alertState.type === "success" || alertState.type === "info";

  return (
    <section className="mm-screen" aria-label={SCREEN_LABEL}>
      <MenuSetsSection
        menuSets={state.menuSets}
        activeMenuSetId={state.activeMenuSetId}
        onSelectMenuSet={state.selectMenuSet}
        onAddCustomSet={openCustomMenuModal}
        hasZomatoConfigured={onlineMenuService.hasZomatoConfigured(customerDetails)}
        hasSwiggyConfigured={onlineMenuService.hasSwiggyConfigured(customerDetails)}
        isZomatoEnabled={state.isZomatoEnabled}
        isSwiggyEnabled={state.isSwiggyEnabled}
      />
      <MenuActionsBar
        searchQuery={searchQuery}
        onSearchChange={setSearchQuery}
        searchPlaceholder={t("menuManagement.searchPlaceholder")}
        isOnline={state.isOnline}
        onlineLabel={t("menuManagement.online")}
        offlineLabel={t("menuManagement.offline")}
        syncStatus={state.syncStatus}
        isSyncing={state.syncStatus.is_syncing}
        onSyncClick={() => void state.onSyncClick()}
        currentMenuName={state.currentMenuName}
        menuSets={state.menuSets}
        onMenuSelect={state.selectMenuSet}
        // The item actions arrive with the item area; until then the bar
        // offers none of them.
        showAddButton={false}
        showBulkUploadButton={false}
        showManageModifiersButton={false}
        viewMode={viewMode}
        onViewModeChange={setViewMode}
        showViewToggle
      />
      <MenuItemsPlaceholder items={state.itemsPerMenuSet[state.activeMenuSetId] ?? []} />
      <CreateCustomMenuFlow
        isOpen={state.isCustomMenuModalOpen}
        onClose={closeCustomMenuModal}
        existingMenus={state.menuSets.map((set) => set.name)}
        onCreateCustomMenu={(name, mode, from) => void handleCreateCustomMenu(name, mode, from)}
      />
      <FuturisticAlert
        isOpen={alertState.isOpen}
        onClose={closeAlert}
        type={alertState.type}
        title={alertState.title}
        message={alertState.message}
        onConfirm={alertState.onConfirm}
        autoClose={selfCloses ? SELF_CLOSING_MS : 0}
      />
    </section>
  );
}
