// End-to-end page build only: a page of its own, laid over the window, that
// hosts the menu screen's control rows (the menu-sets bar, the custom-set
// dialog, the actions bar and the category row) until the menu screen hosts
// them. The sets are the signed-in restaurant's menu categories from the
// cloud; every callback is written to a log the journey reads.
import { useState } from "react";
import { createRoot, type Root } from "react-dom/client";
import { CategoryControlsSection } from "../components/MenuManagement/CategoryControlsSection";
import { CreateCustomMenuFlow } from "../components/MenuManagement/CreateCustomMenuFlow";
import { MenuActionsBar, type MenuViewMode } from "../components/MenuManagement/MenuActionsBar";
import { MenuSetsSection } from "../components/MenuManagement/MenuSetsSection";
import { LanguageProvider } from "../context/LanguageContext";
import { MenuService } from "../services/menuService";
import type { MenuSet } from "../types/menu";
import { menuSetId } from "../utils/menuSetId";

const HARNESS_ID = "menu-bars-harness";
const events: string[] = [];
let root: Root | null = null;

function MenuBarsHarness({ sets }: { sets: MenuSet[] }) {
  const [active, setActive] = useState(sets[0]?.id ?? "default");
  const [dialogOpen, setDialogOpen] = useState(false);
  const [search, setSearch] = useState("");
  const [category, setCategory] = useState("All Categories");
  const [view, setView] = useState<MenuViewMode>("grid");
  const activeName = sets.find((s) => s.id === active)?.name ?? "Default";

  const select = (id: string, name: string) => {
    events.push(`select ${id} ${name}`);
    setActive(id);
  };

  return (
    <LanguageProvider>
      {/* Narrower than its chips, so the row has to scroll. */}
      <div style={{ width: 420 }}>
        <MenuSetsSection
          menuSets={sets}
          activeMenuSetId={active}
          onSelectMenuSet={select}
          onAddCustomSet={() => setDialogOpen(true)}
        />
      </div>
      <MenuActionsBar
        searchQuery={search}
        onSearchChange={setSearch}
        isOnline
        onAddMenuItemClick={() => events.push("add item")}
        currentMenuName={`${activeName} Menu`}
        menuSets={sets}
        onMenuSelect={select}
        viewMode={view}
        onViewModeChange={setView}
        showViewToggle
      />
      <CategoryControlsSection
        categories={["All Categories", "Starters", "Main Course", "Beverages"]}
        selectedCategory={category}
        categoryActiveStatus={{}}
        onCategorySelect={setCategory}
        onCategoryToggle={(c) => events.push(`toggle ${c}`)}
      />
      <CreateCustomMenuFlow
        isOpen={dialogOpen}
        onClose={() => setDialogOpen(false)}
        existingMenus={sets.map((s) => s.name)}
        onCreateCustomMenu={(name, mode, from) =>
          events.push(["create", name, mode, from].filter(Boolean).join(" "))
        }
      />
    </LanguageProvider>
  );
}

export const menuBarsHarness = {
  /**
   * Shows the harness page over the window with the cloud's menu categories
   * as sets, and answers their names; a second call replaces the first page.
   */
  async mount(): Promise<string[]> {
    const names = await MenuService.getMenuCategories();
    const sets = names.map((name) => ({ id: menuSetId(name), name, isActive: false }));
    root?.unmount();
    document.getElementById(HARNESS_ID)?.remove();
    const host = document.createElement("div");
    host.id = HARNESS_ID;
    host.style.cssText =
      "position:fixed;top:0;left:0;width:960px;z-index:900;background:var(--color-background)";
    document.body.appendChild(host);
    events.length = 0;
    root = createRoot(host);
    root.render(<MenuBarsHarness sets={sets} />);
    return names;
  },
  /** The callbacks reached so far, oldest first. */
  events(): string[] {
    return [...events];
  },
};
