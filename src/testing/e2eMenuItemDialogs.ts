// The end-to-end page's stand-in route for the item dialogs (loaded only
// through e2eHooks): until the menu screen hosts them, a journey mounts one
// over the whole window. What each dialog hands to its caller is kept here
// for the journey to read; a handed-over add or a closing unmounts it.
import { createElement } from "react";
import { createRoot, type Root } from "react-dom/client";
import type { MenuItemResponse } from "../types/menu";

const HOST_ID = "e2e-menu-item-dialogs";

export type MenuItemDialogMount =
  | { kind: "add"; allMenuItems: MenuItemResponse[]; existingCategories: string[] }
  | { kind: "edit"; menuItem: MenuItemResponse; allMenuItems: MenuItemResponse[] }
  | { kind: "bulk" };

let mounted: { root: Root; host: HTMLElement } | undefined;

function unmount(): void {
  mounted?.root.unmount();
  mounted?.host.remove();
  mounted = undefined;
}

/** Not while React is still handling the event that called back. */
const unmountSoon = (root: Root) =>
  setTimeout(() => {
    if (mounted?.root === root) unmount();
  }, 0);

export const menuItemDialogsRoute = {
  added: [] as (MenuItemResponse | null)[],
  updated: [] as MenuItemResponse[],
  bulkSaved: [] as MenuItemResponse[][],
  closed: 0,

  async mount(options: MenuItemDialogMount): Promise<void> {
    unmount();
    const host = document.createElement("div");
    host.id = HOST_ID;
    host.style.cssText = "position:fixed;inset:0;z-index:10000;";
    document.body.append(host);
    const root = createRoot(host);
    mounted = { root, host };
    const onClose = () => {
      menuItemDialogsRoute.closed++;
      unmountSoon(root);
    };
    if (options.kind === "add") {
      const { AddMenuItemDialog } = await import("../components/AddMenuItemDialog");
      root.render(
        createElement(AddMenuItemDialog, {
          isOpen: true,
          onClose,
          allMenuItems: options.allMenuItems,
          existingCategories: options.existingCategories,
          onMenuItemAdded: (item) => {
            menuItemDialogsRoute.added.push(item ?? null);
            unmountSoon(root);
          },
        }),
      );
    } else if (options.kind === "edit") {
      const { EditMenuItemDialog } = await import("../components/EditMenuItemDialog");
      root.render(
        createElement(EditMenuItemDialog, {
          isOpen: true,
          onClose,
          menuItem: options.menuItem,
          allMenuItems: options.allMenuItems,
          onMenuItemUpdated: (item) => void menuItemDialogsRoute.updated.push(item),
        }),
      );
    } else {
      const { BulkMenuUploadDialog } = await import("../components/BulkMenuUploadDialog");
      root.render(
        createElement(BulkMenuUploadDialog, {
          isOpen: true,
          onClose,
          onSave: (items) => void menuItemDialogsRoute.bulkSaved.push(items),
        }),
      );
    }
  },

  isShown(): boolean {
    return document.getElementById(HOST_ID) !== null;
  },
};
