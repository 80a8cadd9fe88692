// The menu management screen: one menu set at a time (cloud menus, the
// Zomato and Swiggy menus, custom sets kept in browser storage), its bars
// and the screen's one alert. While the active set's items load, only the
// loading text shows; the bars and dialogs are then made anew from the
// screen's state, so their own state (collapsed rows, an open selector)
// starts over after every load.
//
// In token mode the same screen works on the "Token" items of the Default
// menu only: no sets bar, custom-set dialog, category row, bulk upload or
// modifier dialogs; a fixed "Token" chip stands in for the category row, new
// items are made as MRP "Token" items, and every add, edit and accepted
// availability switch reads the set again.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { AddMenuItemDialog } from "../components/AddMenuItemDialog";
import { BulkMenuUploadDialog } from "../components/BulkMenuUploadDialog";
import { EditMenuItemDialog } from "../components/EditMenuItemDialog";
import { FuturisticAlert } from "../components/FuturisticAlert";
import { GlobalModifiersDialog } from "../components/GlobalModifiersDialog";
import { ItemModifiersDialog } from "../components/ItemModifiersDialog";
import { CategoryControlsSection } from "../components/MenuManagement/CategoryControlsSection";
import { CreateCustomMenuFlow } from "../components/MenuManagement/CreateCustomMenuFlow";
import { MenuActionsBar, type MenuViewMode } from "../components/MenuManagement/MenuActionsBar";
import { MenuItemsArea } from "../components/MenuManagement/MenuItemsArea";
import { MenuSetsSection } from "../components/MenuManagement/MenuSetsSection";
import "../components/MenuManagement/MenuManagement.css";
import { useCategoryFilter } from "../context/CategoryFilterContext";
import { useLanguage } from "../context/LanguageContext";
import { useCustomMenuCreation } from "../hooks/menu/useCustomMenuCreation";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useMenuItemActions } from "../hooks/menu/useMenuItemActions";
import {
  ALL_CATEGORIES,
  TOKEN_CATEGORY,
  menuCategoryList,
  useMenuItemView,
  useShownMenuItems,
  type MenuActionsBarHandle,
} from "../hooks/menu/useMenuItemView";
import { useMenuScreen } from "../hooks/menu/useMenuScreen";
import type { MenuItemResponse } from "../types/menu";
import { onlineMenuService } from "../services/onlineMenuService";

const SCREEN_LABEL = "Menu Management";
const VIEW_MODE_KEY = "menuViewMode";
/** Success and info alerts close by themselves; warnings and errors wait. */
const SELF_CLOSING_MS = 3000;
const NO_ITEMS: MenuItemResponse[] = [];
/** Token items are made as MRP items of category "Token"; the food type stays "veg". */
const TOKEN_ADD_FIELDS = {
  defaultCategory: TOKEN_CATEGORY,
  defaultIsMrp: true,
  showGstField: false,
  showFoodTypeField: false,
} as const;
/** An edited token item keeps its GST flag and food type. */
const TOKEN_EDIT_FIELDS = { showGstField: false, showFoodTypeField: false } as const;

function storedViewMode(): MenuViewMode {
  const stored = localStorage.getItem(VIEW_MODE_KEY);
  return stored === "list" || stored === "grid" ? stored : "grid";
}

export interface MenuManagementScreenProps {
  /** The token-mode twin: the Default menu's "Token" items only. */
  tokenMode?: boolean;
}

/** The token-mode screen's stand-in for the category row: one fixed chip. */
function TokenCategory() {
  const { t } = useLanguage();
  return (
    <div className="mm-token-category">
      <span>{t("orders.categoryLabel")}</span>
      <span className="mm-token-category__chip">{t("orders.tokenCategory")}</span>
    </div>
  );
}

export default function MenuManagementScreen({ tokenMode = false }: MenuManagementScreenProps) {
  const { t } = useLanguage();
  const state = useMenuScreen({ tokenMode });
  const { handleCreateCustomMenu } = useCustomMenuCreation(state);
  const actions = useMenuItemActions(state, { tokenMode });
  const { getMenuSetCategoryStatus, getFilteredMenuItemsForSet } = useCategoryFilter();
  const [searchQuery, setSearchQuery] = useState("");
  const [selectedCategory, setSelectedCategory] = useState(
    tokenMode ? TOKEN_CATEGORY : ALL_CATEGORIES,
  );
  const [viewMode, setViewMode] = useState<MenuViewMode>(storedViewMode);
  const { alertState, closeAlert, customerDetails, setIsCustomMenuModalOpen } = state;
  const { activeMenuSetId } = state;
  const area = useRef<HTMLElement>(null);
  const bar = useRef<MenuActionsBarHandle>(null);

  const switchedOn = useCallback(
    (items: readonly MenuItemResponse[]) => getFilteredMenuItemsForSet(items, activeMenuSetId),
    [activeMenuSetId, getFilteredMenuItemsForSet],
  );
  const shown = useShownMenuItems(
    state.itemsPerMenuSet[activeMenuSetId] ?? NO_ITEMS,
    switchedOn,
    selectedCategory,
    searchQuery,
    tokenMode,
  );
  const categories = useMemo(() => menuCategoryList(state.menuItems), [state.menuItems]);
  const readOnly = state.activeMenuCategory === "Zomato" || state.activeMenuCategory === "Swiggy";
  // The edit dialog and the alert keep the frame's shortcuts and this
  // screen's keys to themselves; the other dialogs do not.
  const keysHeld = (actions.showAddDialog && !!actions.editingItem) || alertState.isOpen;
  useFrameKeyGuard(keysHeld, (event) => event.preventDefault());

  const { handleEditItem, handleToggleMrp, handleToggleAvailability } = actions;
  // Stable, so the drawn cards a keystroke keeps are not drawn again.
  const toggleMrp = useCallback(
    (item: MenuItemResponse) => void handleToggleMrp(item),
    [handleToggleMrp],
  );
  const toggleAvailability = useCallback(
    (item: MenuItemResponse) => void handleToggleAvailability(item),
    [handleToggleAvailability],
  );
  const openItem = useCallback(
    (index: number) => {
      const item = shown[index];
      if (item) handleEditItem(item);
    },
    [handleEditItem, shown],
  );
  const { setFocusedMenuIndex, reveal } = useMenuItemView({
    shownCount: shown.length,
    viewMode,
    itemCount: state.menuItems.length,
    selectedCategory,
    searchQuery,
    area,
    bar,
    keysHeld,
    openItem,
  });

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
      {tokenMode ? (
        <TokenCategory />
      ) : (
        <>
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
          <CategoryControlsSection
            categories={categories}
            selectedCategory={selectedCategory}
            categoryActiveStatus={getMenuSetCategoryStatus(activeMenuSetId)}
            onCategorySelect={setSelectedCategory}
            onCategoryToggle={(category) => void actions.handleCategoryToggleWrapper(category)}
          />
        </>
      )}
      <MenuActionsBar
        ref={bar}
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
        onAddMenuItemClick={actions.handleAddMenuItemClick}
        onBulkUploadClick={actions.handleBulkUploadClick}
        onManageModifiersClick={actions.handleOpenGlobalModifiers}
        addButtonDisabled={!state.isOnline}
        showAddButton={!readOnly}
        showBulkUploadButton={!readOnly && !tokenMode}
        showManageModifiersButton={!readOnly && !tokenMode}
        showCurrentMenuButton={!tokenMode}
        viewMode={viewMode}
        onViewModeChange={setViewMode}
        showViewToggle
      />
      {shown.length === 0 ? (
        <section className="mm-items mm-items--empty" aria-label="Menu items">
          <p>
            {searchQuery.trim() !== "" || selectedCategory !== ALL_CATEGORIES
              ? t("menuManagement.noItemsMatch")
              : t("menuManagement.noItemsFound")}
          </p>
        </section>
      ) : (
        <MenuItemsArea
          ref={area}
          items={shown}
          viewMode={viewMode}
          readOnly={readOnly}
          isOnline={state.isOnline}
          highSpeed={state.highSpeedEnabled}
          tokenMode={tokenMode}
          onFocusItem={setFocusedMenuIndex}
          reveal={reveal}
          onDelete={actions.handleDeleteItem}
          onToggleMrp={toggleMrp}
          onToggleAvailability={toggleAvailability}
          onEdit={handleEditItem}
          onModifiers={actions.handleOpenItemModifiers}
        />
      )}
      <AddMenuItemDialog
        isOpen={actions.showAddItemDialog}
        onClose={() => actions.setShowAddItemDialog(false)}
        onMenuItemAdded={actions.handleMenuItemAdded}
        allMenuItems={state.menuItems}
        existingCategories={categories.slice(1)}
        menuCategory={state.activeMenuCategory}
        {...(tokenMode && TOKEN_ADD_FIELDS)}
      />
      <EditMenuItemDialog
        isOpen={actions.showAddDialog}
        onClose={actions.closeEditDialog}
        onMenuItemUpdated={actions.handleMenuItemUpdated}
        menuItem={actions.editingItem}
        allMenuItems={state.menuItems}
        saveItem={actions.editingItem ? actions.localSaverFor(actions.editingItem) : undefined}
        {...(tokenMode && TOKEN_EDIT_FIELDS)}
      />
      {!tokenMode && (
        <>
          <BulkMenuUploadDialog
            isOpen={actions.showBulkUploadDialog}
            onClose={() => actions.setShowBulkUploadDialog(false)}
            onSave={(records) => void actions.handleBulkUploadSave(records)}
          />
          <GlobalModifiersDialog
            isOpen={actions.showGlobalModifiersDialog}
            onClose={() => actions.setShowGlobalModifiersDialog(false)}
          />
          <ItemModifiersDialog
            isOpen={actions.itemModifiersDialog.show}
            menuItemId={actions.itemModifiersDialog.menuItemId}
            menuItemName={actions.itemModifiersDialog.menuItemName}
            onClose={actions.closeItemModifiers}
            onModifiersChanged={actions.handleModifiersChanged}
          />
          <CreateCustomMenuFlow
            isOpen={state.isCustomMenuModalOpen}
            onClose={closeCustomMenuModal}
            existingMenus={state.menuSets.map((set) => set.name)}
            onCreateCustomMenu={(name, mode, from) => void handleCreateCustomMenu(name, mode, from)}
          />
        </>
      )}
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
