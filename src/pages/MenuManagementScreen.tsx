// The menu management screen: one menu set at a time (cloud menus, the
// Zomato and Swiggy menus, custom sets kept in browser storage), its bars
// and the screen's one alert. While the active set's items load, only the
// loading text shows; the bars and dialogs are then made anew from the
// screen's state, so their own state (collapsed rows, an open selector)
// starts over after every load.
//
// Both menu screens are this one body: each hands it its rules record
// (`MenuScreenRules`), which says which bars, buttons and dialogs it has,
// which items it shows, and how its cards and item dialogs look.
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
import { STANDARD_MENU_SCREEN, type MenuScreenRules } from "../domain/menu/screenRules";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useMenuItemActions } from "../hooks/menu/useMenuItemActions";
import {
  ALL_CATEGORIES,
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

function storedViewMode(): MenuViewMode {
  const stored = localStorage.getItem(VIEW_MODE_KEY);
  return stored === "list" || stored === "grid" ? stored : "grid";
}

/** The stand-in for the category row on a screen that stays on one category. */
function FixedCategory({ category }: { category: NonNullable<MenuScreenRules["fixedCategory"]> }) {
  const { t } = useLanguage();
  return (
    <div className="mm-token-category">
      <span>{t("orders.categoryLabel")}</span>
      <span className="mm-token-category__chip">{t(category.labelKey)}</span>
    </div>
  );
}

/** The standard menu screen: every set, every item but the "Token" ones. */
export default function MenuManagementScreen() {
  return <MenuScreen rules={STANDARD_MENU_SCREEN} />;
}

/** The screen body both menu screens share, as its rules record says. */
export function MenuScreen({ rules }: { rules: MenuScreenRules }) {
  const { t } = useLanguage();
  const state = useMenuScreen(rules);
  const { handleCreateCustomMenu } = useCustomMenuCreation(state);
  const actions = useMenuItemActions(state, { rules });
  const { getMenuSetCategoryStatus, getFilteredMenuItemsForSet } = useCategoryFilter();
  const [searchQuery, setSearchQuery] = useState("");
  const [selectedCategory, setSelectedCategory] = useState(
    rules.fixedCategory?.name ?? ALL_CATEGORIES,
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
    rules.tokenItemsOnly,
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
      {rules.setChoice && (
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
      )}
      {rules.fixedCategory ? (
        <FixedCategory category={rules.fixedCategory} />
      ) : (
        <CategoryControlsSection
          categories={categories}
          selectedCategory={selectedCategory}
          categoryActiveStatus={getMenuSetCategoryStatus(activeMenuSetId)}
          onCategorySelect={setSelectedCategory}
          onCategoryToggle={(category) => void actions.handleCategoryToggleWrapper(category)}
        />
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
        showBulkUploadButton={!readOnly && rules.bulkUpload}
        showManageModifiersButton={!readOnly && rules.modifiers}
        showCurrentMenuButton={rules.setChoice}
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
          entryRules={rules.entries}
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
        {...rules.addFields}
      />
      <EditMenuItemDialog
        isOpen={actions.showAddDialog}
        onClose={actions.closeEditDialog}
        onMenuItemUpdated={actions.handleMenuItemUpdated}
        menuItem={actions.editingItem}
        allMenuItems={state.menuItems}
        saveItem={actions.editingItem ? actions.localSaverFor(actions.editingItem) : undefined}
        {...rules.editFields}
      />
      {rules.bulkUpload && (
        <BulkMenuUploadDialog
          isOpen={actions.showBulkUploadDialog}
          onClose={() => actions.setShowBulkUploadDialog(false)}
          onSave={(records) => void actions.handleBulkUploadSave(records)}
        />
      )}
      {rules.modifiers && (
        <>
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
        </>
      )}
      {rules.setChoice && (
        <CreateCustomMenuFlow
          isOpen={state.isCustomMenuModalOpen}
          onClose={closeCustomMenuModal}
          existingMenus={state.menuSets.map((set) => set.name)}
          onCreateCustomMenu={(name, mode, from) => void handleCreateCustomMenu(name, mode, from)}
        />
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
