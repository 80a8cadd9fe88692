// The version popup. The three release-note lists are kept for translators;
// the popup itself shows the release notes of the version record.
import type { RowTree } from "./rows";

export const versionPopup = {
  title: ["What's New in Quillmar", "Quillmar में नया क्या है", "Quillmar లో కొత్తవి ఏమిటి"],
  version: ["Version", "संस्करण", "వెర్షన్"],
  latest: ["Latest", "नवीनतम", "తాజా"],
  newFeatures: ["New Features", "नई सुविधाएँ", "కొత్త ఫీచర్లు"],
  improvements: ["Improvements", "सुधार", "మెరుగుదలలు"],
  bugFixes: ["Bug Fixes", "बग सुधार", "బగ్ పరిష్కారాలు"],
  showLess: ["Show Less", "कम दिखाएं", "తక్కువ చూపించు"],
  viewPrevious: ["View Previous Versions", "पिछले संस्करण देखें", "మునుపటి వెర్షన్లను చూడండి"],
  thankYou: [
    "Thank you for using Quillmar! We're constantly improving to serve you better.",
    "Quillmar का उपयोग करने के लिए धन्यवाद! हम आपकी बेहतर सेवा के लिए लगातार सुधार कर रहे हैं।",
    "Quillmar ను ఉపయోగిస్తున్నందుకు ధన్యవాదాలు! మీకు మెరుగైన సేవ అందించడానికి మేము నిరంతరం మెరుగుపరుస్తున్నాము.",
  ],
  featuresList: {
    paymentKpiDashboard: [
      "Payment KPIs on the dashboard: cash, card and UPI totals",
      "डैशबोर्ड पर भुगतान KPI: नकद, कार्ड और UPI का कुल",
      "డాష్‌బోర్డ్‌లో చెల్లింపు KPIలు: నగదు, కార్డ్ మరియు UPI మొత్తాలు",
    ],
    recipeManagementTitle: ["Recipe Management", "रेसिपी प्रबंधन", "రెసిపీ నిర్వహణ"],
    recipeManagementPoint1: [
      "Create recipes from your inventory items",
      "अपने इन्वेंटरी आइटम से रेसिपी बनाएं",
      "మీ ఇన్వెంటరీ అంశాల నుండి రెసిపీలను సృష్టించండి",
    ],
    recipeManagementPoint2: [
      "Assign recipes to menu items",
      "मेनू आइटम को रेसिपी सौंपें",
      "మెనూ అంశాలకు రెసిపీలను కేటాయించండి",
    ],
    recipeManagementPoint3: [
      "Stock is deducted automatically when an order is placed",
      "ऑर्डर देने पर स्टॉक अपने आप घट जाता है",
      "ఆర్డర్ చేసినప్పుడు స్టాక్ ఆటోమేటిక్‌గా తగ్గుతుంది",
    ],
    recipeManagementPoint4: [
      "Edit ingredients and quantities at any time",
      "सामग्री और मात्रा कभी भी बदलें",
      "పదార్థాలు మరియు పరిమాణాలను ఎప్పుడైనా సవరించండి",
    ],
    recipeManagementPoint5: [
      "Works offline and syncs when you are back online",
      "ऑफ़लाइन काम करता है और ऑनलाइन होने पर सिंक होता है",
      "ఆఫ్‌లైన్‌లో పనిచేస్తుంది, మళ్ళీ ఆన్‌లైన్ అయినప్పుడు సింక్ అవుతుంది",
    ],
    enhancedMenu: ["Enhanced menu management", "बेहतर मेनू प्रबंधन", "మెరుగైన మెనూ నిర్వహణ"],
    multiPrinter: ["Support for multiple printers", "कई प्रिंटर का समर्थन", "అనేక ప్రింటర్లకు మద్దతు"],
    networkPrinter: ["Network printer support", "नेटवर्क प्रिंटर का समर्थन", "నెట్‌వర్క్ ప్రింటర్ మద్దతు"],
    versionDisplay: ["Version display in the app", "ऐप में संस्करण का प्रदर्शन", "యాప్‌లో వెర్షన్ ప్రదర్శన"],
    initialRelease: ["Initial release", "पहला संस्करण", "మొదటి విడుదల"],
    orderManagement: ["Order management", "ऑर्डर प्रबंधन", "ఆర్డర్ నిర్వహణ"],
    tableLayout: ["Table layout", "टेबल लेआउट", "టేబుల్ లేఅవుట్"],
    printerSupport: ["Printer support", "प्रिंटर समर्थन", "ప్రింటర్ మద్దతు"],
    offlineSync: ["Offline sync", "ऑफ़लाइन सिंक", "ఆఫ్‌లైన్ సింక్"],
    multiLanguage: [
      "English, Hindi and Telugu languages",
      "अंग्रेज़ी, हिंदी और तेलुगु भाषाएँ",
      "ఇంగ్లీష్, హిందీ మరియు తెలుగు భాషలు",
    ],
    staffManagement: ["Staff management", "स्टाफ प्रबंधन", "సిబ్బంది నిర్వహణ"],
    ltvTitle: ["Customer Lifetime Value (LTV)", "ग्राहक आजीवन मूल्य (LTV)", "కస్టమర్ జీవితకాల విలువ (LTV)"],
    ltvPoint1: [
      "See a customer's lifetime value when you add them to an order",
      "ऑर्डर में ग्राहक जोड़ते समय उसका आजीवन मूल्य देखें",
      "ఆర్డర్‌కు కస్టమర్‌ను జోడించేటప్పుడు వారి జీవితకాల విలువను చూడండి",
    ],
    ltvPoint2: [
      "Loyalty points are earned on every order",
      "हर ऑर्डर पर लॉयल्टी पॉइंट मिलते हैं",
      "ప్రతి ఆర్డర్‌పై లాయల్టీ పాయింట్లు లభిస్తాయి",
    ],
    tokenizationTitle: ["Token mode", "टोकन मोड", "టోకెన్ మోడ్"],
    tokenizationPoint1: [
      "Take counter orders with token numbers instead of tables",
      "टेबल के बजाय टोकन नंबर से काउंटर ऑर्डर लें",
      "టేబుళ్లకు బదులుగా టోకెన్ నంబర్లతో కౌంటర్ ఆర్డర్లు తీసుకోండి",
    ],
    tokenizationPoint2: [
      "Turn token mode on or off in the preferences",
      "प्राथमिकताओं में टोकन मोड चालू या बंद करें",
      "ప్రాధాన్యతలలో టోకెన్ మోడ్‌ను ఆన్ లేదా ఆఫ్ చేయండి",
    ],
    tokenNumberTitle: ["Daily token numbers", "दैनिक टोकन नंबर", "రోజువారీ టోకెన్ నంబర్లు"],
    tokenNumberPoint1: [
      "Every order gets a token number for the day",
      "हर ऑर्डर को दिन का एक टोकन नंबर मिलता है",
      "ప్రతి ఆర్డర్‌కు ఆ రోజు టోకెన్ నంబర్ లభిస్తుంది",
    ],
    tokenNumberPoint2: [
      "The token number is printed on the KOT and the bill",
      "टोकन नंबर KOT और बिल पर प्रिंट होता है",
      "టోకెన్ నంబర్ KOT మరియు బిల్లుపై ప్రింట్ అవుతుంది",
    ],
    tokenNumberPoint3: [
      "Token numbers start again from 1 each day",
      "टोकन नंबर हर दिन फिर से 1 से शुरू होते हैं",
      "టోకెన్ నంబర్లు ప్రతి రోజు మళ్ళీ 1 నుండి మొదలవుతాయి",
    ],
  },
  improvementsList: {
    dashboardPerformance: [
      "Faster dashboard loading",
      "डैशबोर्ड तेज़ी से लोड होता है",
      "డాష్‌బోర్డ్ వేగంగా లోడ్ అవుతుంది",
    ],
    offlineMode: ["More reliable offline mode", "अधिक भरोसेमंद ऑफ़लाइन मोड", "మరింత నమ్మకమైన ఆఫ్‌లైన్ మోడ్"],
    printerStability: [
      "Improved printer stability",
      "प्रिंटर की स्थिरता में सुधार",
      "ప్రింటర్ స్థిరత్వం మెరుగుపడింది",
    ],
    uiAnimations: ["Smoother screen animations", "स्क्रीन एनिमेशन अधिक सहज", "స్క్రీన్ యానిమేషన్లు మరింత సాఫీగా"],
    tableLayout: [
      "Better table layout editing",
      "टेबल लेआउट संपादन बेहतर",
      "టేబుల్ లేఅవుట్ సవరణ మెరుగుపడింది",
    ],
    minorBugFixes: ["Minor bug fixes", "छोटे बग सुधार", "చిన్న బగ్ పరిష్కారాలు"],
  },
  bugFixesList: {
    navigationPerformance: [
      "Improved navigation performance",
      "नेविगेशन का प्रदर्शन बेहतर किया गया",
      "నావిగేషన్ పనితీరు మెరుగుపరచబడింది",
    ],
    imageUploadTimeout: [
      "Fixed image upload timeout",
      "छवि अपलोड का टाइमआउट ठीक किया गया",
      "చిత్రం అప్‌లోడ్ టైమ్‌అవుట్ సరిచేయబడింది",
    ],
    menuAvailability: [
      "Fixed menu availability updates",
      "मेनू उपलब्धता का अपडेट ठीक किया गया",
      "మెనూ లభ్యత నవీకరణలు సరిచేయబడ్డాయి",
    ],
    alphabeticalSorting: [
      "Fixed alphabetical sorting",
      "वर्णानुक्रम छँटाई ठीक की गई",
      "అక్షర క్రమంలో అమరిక సరిచేయబడింది",
    ],
    cartPersistence: [
      "Fixed cart persistence",
      "कार्ट सहेजे रहना ठीक किया गया",
      "కార్ట్ నిల్వ ఉండటం సరిచేయబడింది",
    ],
    itemNameDisplay: [
      "Fixed item name display",
      "आइटम नाम का प्रदर्शन ठीक किया गया",
      "అంశం పేరు ప్రదర్శన సరిచేయబడింది",
    ],
  },
} as const satisfies RowTree;
