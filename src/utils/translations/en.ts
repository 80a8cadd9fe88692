// English: the reference table. Its shape fixes the key paths every screen
// may look up (`TranslationKey`) and the shape the other tables must follow.
// Sections are kept in the same order as the Hindi and Telugu tables.
import type { TranslationTree } from "./types";

export const en = {
  inventoryControl: {
    alerts: {
      stockAdjustedMessage: "Stock adjusted successfully. Reason: {{reason}}",
      itemDeletedMessage: "{{name}} has been successfully deleted.",
    },
    toast: {
      skuCopiedMessage: "SKU {{sku}} copied to clipboard",
    },
  },
  recipeManagement: {
    buttons: {
      addSelected: "Add Selected ({{count}})",
    },
    labels: {
      ingredientsCount: "Ingredients ({{count}})",
      recipeComponents: "Recipe Components ({{count}})",
    },
    misc: {
      ingredientFallback: "Ingredient {{index}}",
    },
    alerts: {
      duplicateItemMessage: "{{name}} is already added",
      recipeNotFoundForComponent: "Recipe not found for component {{index}}",
      noValidUnit: "No valid unit found for {{recipeName}}",
    },
    toasts: {
      ingredientAdded: "Added {{name}}",
      ingredientsAdded: "Added {{count}} ingredients",
    },
    inventory: {
      selectedCount: "{{count}} item(s) selected",
    },
  },
  settings: {
    // Only here: the Hindi and Telugu screens show this English text.
    confirmClearData: "Clear Data & Sign Out",
    printerCanvas: "Printer Canvas",
    qrOrdering: "QR self-ordering",
  },
  common: {
    loading: "Loading",
    cancel: "Cancel",
    save: "Save",
    delete: "Delete",
    edit: "Edit",
    add: "Add",
    close: "Close",
    confirm: "Confirm",
    yes: "Yes",
    no: "No",
    ok: "OK",
    error: "Error",
    success: "Success",
    warning: "Warning",
    info: "Info",
  },
  printing: {
    kotChoice: "Print Option",
    selectPrintType: "What would you like to print?",
    billOnly: "Print Bill",
    billAndKot: "Print KOT + Bill",
  },
  recentOrders: {
    popup: {
      cancel: "Cancel Order",
      cancelRefund: "Cancel & Refund",
    },
    alerts: {
      cancelledTitle: "Order Cancelled",
      // `{id}` is filled in by the calling screen, not by t().
      cancelledMsg: "Order #{id} has been cancelled",
      refundedTitle: "Order Refunded",
      refundedMsg: "Order #{id} has been cancelled and refunded",
      cancelFail: "Cancel Failed",
      refundFail: "Refund Failed",
    },
  },
  dashboard: {
    ordersHistory: {
      alerts: {
        cancelledMsg: "Order #{id} has been cancelled",
        refundedMsg: "Order #{id} has been cancelled and refunded",
      },
    },
  },
  documentsPage: {
    common: {
      reportSentTo: "Report has been sent to {{email}}",
    },
  },
  staff: {
    permissions: {
      savedMessage: "Permissions saved for {{name}}",
    },
  },
  sidebar: {
    orders: "Orders",
    menu: "Menu Management",
    recipes: "Recipe Management",
    dashboard: "Dashboard and Analytics",
    franchiseAnalytics: "Franchise Analytics",
    documents: "Taxes and Documents",
    inventory: "Inventory Control",
    roomManagement: "Room Management",
    staff: "Staff & Shift",
    support: "Support",
    printerCanvas: "Printer Canvas",
    settings: "Application Settings",
    logout: "Logout",
    poweredBy: "Powered by Quillmar",
  },
  versionPopup: {
    title: "What's New in Quillmar",
    version: "Version",
    latest: "Latest",
    newFeatures: "New Features",
    improvements: "Improvements",
    bugFixes: "Bug Fixes",
    showLess: "Show Less",
    viewPrevious: "View Previous Versions",
    thankYou: "Thank you for using Quillmar! We're constantly improving to serve you better.",
  },
  customerSection: {
    noCustomerSelected: "No customer selected",
    addCustomerButton: "Add Customer",
    editCustomerTitle: "Edit Customer",
    removeCustomerTitle: "Remove Customer",
    ltvLabel: "LTV:",
  },
  inventoryTransfers: {
    acceptModal: {
      acceptedQtyHint: "Enter quantity to accept. Max: {{max}} {{unit}}",
    },
    createModal: {
      availableStock: "Available: {{max}} {{unit}}",
    },
  },
} as const satisfies TranslationTree;
