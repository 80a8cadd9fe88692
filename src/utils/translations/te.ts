// Telugu. Same shape as the English table (without `settings.confirmClearData`).
import type { OtherLanguageTable } from "./types";

export const te = {
  inventoryControl: {
    alerts: {
      stockAdjustedMessage: "స్టాక్ విజయవంతంగా సర్దుబాటు చేయబడింది. కారణం: {{reason}}",
      itemDeletedMessage: "{{name}} విజయవంతంగా తొలగించబడింది.",
    },
    toast: {
      skuCopiedMessage: "SKU {{sku}} క్లిప్‌బోర్డ్‌కు కాపీ చేయబడింది",
    },
  },
  recipeManagement: {
    buttons: {
      addSelected: "ఎంచుకున్నవి జోడించండి ({{count}})",
    },
    labels: {
      ingredientsCount: "పదార్థాలు ({{count}})",
      recipeComponents: "రెసిపీ భాగాలు ({{count}})",
    },
    misc: {
      ingredientFallback: "పదార్థం {{index}}",
    },
    alerts: {
      duplicateItemMessage: "{{name}} ఇప్పటికే జోడించబడింది",
      recipeNotFoundForComponent: "భాగం {{index}} కోసం రెసిపీ కనుగొనబడలేదు",
      noValidUnit: "{{recipeName}} కోసం సరైన యూనిట్ కనుగొనబడలేదు",
    },
    toasts: {
      ingredientAdded: "{{name}} జోడించబడింది",
      ingredientsAdded: "{{count}} పదార్థాలు జోడించబడ్డాయి",
    },
    inventory: {
      selectedCount: "{{count}} అంశం(లు) ఎంచుకోబడ్డాయి",
    },
  },
  settings: {
    printerCanvas: "ప్రింటర్ క్యాన్వాస్",
    qrOrdering: "QR స్వీయ-ఆర్డరింగ్",
  },
  common: {
    loading: "లోడ్ అవుతోంది",
    cancel: "రద్దు చేయండి",
    save: "సేవ్ చేయండి",
    delete: "తొలగించండి",
    edit: "సవరించండి",
    add: "జోడించండి",
    close: "మూసివేయండి",
    confirm: "నిర్ధారించండి",
    yes: "అవును",
    no: "కాదు",
    ok: "సరే",
    error: "లోపం",
    success: "విజయం",
    warning: "హెచ్చరిక",
    info: "సమాచారం",
  },
  printing: {
    kotChoice: "ప్రింట్ ఎంపిక",
    selectPrintType: "మీరు ఏమి ప్రింట్ చేయాలనుకుంటున్నారు?",
    billOnly: "బిల్ ప్రింట్ చేయండి",
    billAndKot: "KOT + బిల్ ప్రింట్ చేయండి",
  },
  recentOrders: {
    popup: {
      cancel: "ఆర్డర్ రద్దు చేయండి",
      cancelRefund: "రద్దు & రీఫండ్",
    },
    alerts: {
      cancelledTitle: "ఆర్డర్ రద్దు చేయబడింది",
      cancelledMsg: "ఆర్డర్ #{id} రద్దు చేయబడింది",
      refundedTitle: "ఆర్డర్ రీఫండ్ చేయబడింది",
      refundedMsg: "ఆర్డర్ #{id} రద్దు చేయబడింది మరియు రీఫండ్ చేయబడింది",
      cancelFail: "రద్దు విఫలమైంది",
      refundFail: "రీఫండ్ విఫలమైంది",
    },
  },
  dashboard: {
    ordersHistory: {
      alerts: {
        cancelledMsg: "ఆర్డర్ #{id} రద్దు చేయబడింది",
        refundedMsg: "ఆర్డర్ #{id} రద్దు చేయబడింది మరియు రీఫండ్ చేయబడింది",
      },
    },
  },
  documentsPage: {
    common: {
      reportSentTo: "నివేదిక {{email}}కు పంపబడింది",
    },
  },
  staff: {
    permissions: {
      savedMessage: "{{name}} కోసం అనుమతులు సేవ్ చేయబడ్డాయి",
    },
  },
  sidebar: {
    orders: "ఆర్డర్లు",
    menu: "మెనూ నిర్వహణ",
    recipes: "రెసిపీ నిర్వహణ",
    dashboard: "డాష్బోర్డ్ మరియు విశ్లేషణలు",
    franchiseAnalytics: "ఫ్రాంచైజ్ అనలిటిక్స్",
    documents: "పన్నులు మరియు పత్రాలు",
    inventory: "ఇన్వెంటరీ నియంత్రణ",
    roomManagement: "రూమ్ మేనేజ్మెంట్",
    staff: "సిబ్బంది & షిఫ్ట్",
    support: "మద్దతు",
    printerCanvas: "ప్రింటర్ క్యాన్వాస్",
    settings: "అప్లికేషన్ సెట్టింగులు",
    logout: "లాగ్ అవుట్",
    poweredBy: "Quillmar ద్వారా ఆధారితం",
  },
  versionPopup: {
    title: "Quillmar లో కొత్తవి ఏమిటి",
    version: "వెర్షన్",
    latest: "తాజా",
    newFeatures: "కొత్త ఫీచర్లు",
    improvements: "మెరుగుదలలు",
    bugFixes: "బగ్ పరిష్కారాలు",
    showLess: "తక్కువ చూపించు",
    viewPrevious: "మునుపటి వెర్షన్లను చూడండి",
    thankYou:
      "Quillmar ను ఉపయోగిస్తున్నందుకు ధన్యవాదాలు! మీకు మెరుగైన సేవ అందించడానికి మేము నిరంతరం మెరుగుపరుస్తున్నాము.",
  },
  customerSection: {
    noCustomerSelected: "ఏ కస్టమర్ ఎంచుకోబడలేదు",
    addCustomerButton: "కస్టమర్‌ను జోడించండి",
    editCustomerTitle: "కస్టమర్‌ను సవరించండి",
    removeCustomerTitle: "కస్టమర్‌ను తొలగించండి",
    ltvLabel: "LTV:",
  },
  inventoryTransfers: {
    acceptModal: {
      acceptedQtyHint: "అంగీకరించాల్సిన పరిమాణాన్ని నమోదు చేయండి. గరిష్టం: {{max}} {{unit}}",
    },
    createModal: {
      availableStock: "అందుబాటులో: {{max}} {{unit}}",
    },
  },
} as const satisfies OtherLanguageTable;
