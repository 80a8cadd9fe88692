// The end-to-end page's stand-in route for the item dialogs (loaded only
// through e2eHooks): until the menu screen hosts them, a journey mounts one
// over the whole window. What each dialog hands to its caller is kept here
// for the journey to read; a handed-over add or a closing takes it down.
import { createElement, type ReactElement } from "react";
import type { MenuItemResponse } from "../types/menu";
import { overlayRoute } from "./e2eOverlay";

export type MenuItemDialogMount =
  | { kind: "add"; allMenuItems: MenuItemResponse[]; existingCategories: string[] }
  | { kind: "edit"; menuItem: MenuItemResponse; allMenuItems: MenuItemResponse[] }
  | { kind: "bulk" };

const route = overlayRoute("e2e-menu-item-dialogs");

export const menuItemDialogsRoute = {
  added: [] as (MenuItemResponse | null)[],
  updated: [] as MenuItemResponse[],
  bulkSaved: [] as MenuItemResponse[][],
  closed: 0,

  async mount(options: MenuItemDialogMount): Promise<void> {
    const onClose = () => {
      menuItemDialogsRoute.closed++;
      route.leaveSoon();
    };
    let element: ReactElement;
    if (options.kind === "add") {
      const { AddMenuItemDialog } = await import("../components/AddMenuItemDialog");
      element = createElement(AddMenuItemDialog, {
        isOpen: true,
        onClose,
        allMenuItems: options.allMenuItems,
        existingCategories: options.existingCategories,
        onMenuItemAdded: (item) => {
          menuItemDialogsRoute.added.push(item ?? null);
          route.leaveSoon();
        },
      });
    } else if (options.kind === "edit") {
      const { EditMenuItemDialog } = await import("../components/EditMenuItemDialog");
      element = createElement(EditMenuItemDialog, {
        isOpen: true,
        onClose,
        menuItem: options.menuItem,
        allMenuItems: options.allMenuItems,
        onMenuItemUpdated: (item) => void menuItemDialogsRoute.updated.push(item),
      });
    } else {
      const { BulkMenuUploadDialog } = await import("../components/BulkMenuUploadDialog");
      element = createElement(BulkMenuUploadDialog, {
        isOpen: true,
        onClose,
        onSave: (items) => void menuItemDialogsRoute.bulkSaved.push(items),
      });
    }
    route.show(element);
  },

  isShown: route.isShown,
};
