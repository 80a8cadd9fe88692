// Hindi. Same shape as the English table (without `settings.confirmClearData`),
// plus `versionInfo.bugFixesList`, a list that no lookup returns.
import type { OtherLanguageTable } from "./types";

export const hi = {
  inventoryControl: {
    alerts: {
      stockAdjustedMessage: "स्टॉक सफलतापूर्वक समायोजित किया गया। कारण: {{reason}}",
      itemDeletedMessage: "{{name}} सफलतापूर्वक हटा दिया गया है।",
    },
    toast: {
      skuCopiedMessage: "SKU {{sku}} क्लिपबोर्ड पर कॉपी किया गया",
    },
  },
  recipeManagement: {
    buttons: {
      addSelected: "चयनित जोड़ें ({{count}})",
    },
    labels: {
      ingredientsCount: "सामग्री ({{count}})",
      recipeComponents: "रेसिपी घटक ({{count}})",
    },
    misc: {
      ingredientFallback: "सामग्री {{index}}",
    },
    alerts: {
      duplicateItemMessage: "{{name}} पहले से जोड़ा गया है",
      recipeNotFoundForComponent: "घटक {{index}} के लिए रेसिपी नहीं मिली",
      noValidUnit: "{{recipeName}} के लिए कोई मान्य इकाई नहीं मिली",
    },
    toasts: {
      ingredientAdded: "{{name}} जोड़ा गया",
      ingredientsAdded: "{{count}} सामग्रियां जोड़ी गईं",
    },
    inventory: {
      selectedCount: "{{count}} आइटम चयनित",
    },
  },
  settings: {
    printerCanvas: "प्रिंटर कैन्वास",
    qrOrdering: "QR स्व-ऑर्डरिंग",
  },
  common: {
    loading: "लोड हो रहा है",
    cancel: "रद्द करें",
    save: "सहेजें",
    delete: "हटाएं",
    edit: "संपादित करें",
    add: "जोड़ें",
    close: "बंद करें",
    confirm: "पुष्टि करें",
    yes: "हाँ",
    no: "नहीं",
    ok: "ठीक है",
    error: "त्रुटि",
    success: "सफल",
    warning: "चेतावनी",
    info: "जानकारी",
  },
  printing: {
    kotChoice: "प्रिंट विकल्प",
    selectPrintType: "आप क्या प्रिंट करना चाहेंगे?",
    billOnly: "बिल प्रिंट करें",
    billAndKot: "KOT + बिल प्रिंट करें",
  },
  recentOrders: {
    popup: {
      cancel: "ऑर्डर रद्द करें",
      cancelRefund: "रद्द करें और रिफंड करें",
    },
    alerts: {
      cancelledTitle: "ऑर्डर रद्द किया गया",
      cancelledMsg: "ऑर्डर #{id} रद्द कर दिया गया है",
      refundedTitle: "ऑर्डर रिफंड किया गया",
      refundedMsg: "ऑर्डर #{id} रद्द कर दिया गया है और रिफंड कर दिया गया है",
      cancelFail: "रद्द करना विफल",
      refundFail: "रिफंड विफल",
    },
  },
  dashboard: {
    ordersHistory: {
      alerts: {
        cancelledMsg: "ऑर्डर #{id} रद्द कर दिया गया है",
        refundedMsg: "ऑर्डर #{id} रद्द कर दिया गया है और रिफंड कर दिया गया है",
      },
    },
  },
  documentsPage: {
    common: {
      reportSentTo: "रिपोर्ट {{email}} पर भेज दी गई है",
    },
  },
  staff: {
    permissions: {
      savedMessage: "{{name}} के लिए अनुमतियाँ सहेजी गईं",
    },
  },
  sidebar: {
    orders: "ऑर्डर",
    menu: "मेनू प्रबंधन",
    recipes: "रेसिपी प्रबंधन",
    dashboard: "डैशबोर्ड और एनालिटिक्स",
    franchiseAnalytics: "फ्रैंचाइज़ एनालिटिक्स",
    documents: "कर और दस्तावेज",
    inventory: "इन्वेंटरी नियंत्रण",
    roomManagement: "कमरा प्रबंधन",
    staff: "स्टाफ और शिफ्ट",
    support: "समर्थन",
    printerCanvas: "प्रिंटर कैन्वास",
    settings: "आवेदन सेटिंग्स",
    logout: "लॉग आउट",
    poweredBy: "Quillmar द्वारा संचालित",
  },
  versionPopup: {
    title: "Quillmar में नया क्या है",
    version: "संस्करण",
    latest: "नवीनतम",
    newFeatures: "नई सुविधाएँ",
    improvements: "सुधार",
    bugFixes: "बग सुधार",
    showLess: "कम दिखाएं",
    viewPrevious: "पिछले संस्करण देखें",
    thankYou: "Quillmar का उपयोग करने के लिए धन्यवाद! हम आपकी बेहतर सेवा के लिए लगातार सुधार कर रहे हैं।",
  },
  customerSection: {
    noCustomerSelected: "कोई ग्राहक चयनित नहीं",
    addCustomerButton: "ग्राहक जोड़ें",
    editCustomerTitle: "ग्राहक संपादित करें",
    removeCustomerTitle: "ग्राहक हटाएं",
    ltvLabel: "LTV:",
  },
  inventoryTransfers: {
    acceptModal: {
      acceptedQtyHint: "स्वीकार करने के लिए मात्रा दर्ज करें। अधिकतम: {{max}} {{unit}}",
    },
    createModal: {
      availableStock: "उपलब्ध: {{max}} {{unit}}",
    },
  },
  versionInfo: {
    bugFixesList: [
      "नेविगेशन का प्रदर्शन बेहतर किया गया",
      "छवि अपलोड का टाइमआउट ठीक किया गया",
      "मेनू उपलब्धता का अपडेट ठीक किया गया",
      "वर्णानुक्रम छँटाई ठीक की गई",
      "कार्ट सहेजे रहना ठीक किया गया",
    ],
  },
} as const satisfies OtherLanguageTable & {
  readonly versionInfo: { readonly bugFixesList: readonly string[] };
};
