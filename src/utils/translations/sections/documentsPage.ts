// The documents and reports screen: report cards, announced sections and the
// report dialog's download and e-mail texts.
import type { RowTree } from "./rows";
import { dashboard } from "./dashboard";

export const documentsPage = {
  title: ["Taxes and Documents", "कर और दस्तावेज", "పన్నులు మరియు పత్రాలు"],
  // The same period names as the dashboards.
  periods: dashboard.periods,
  financialOperational: {
    title: ["Financial & Operational Documents", "वित्तीय और परिचालन दस्तावेज", "ఆర్థిక & నిర్వహణ పత్రాలు"],
    dailySales: {
      title: ["Daily Sales Report (DSR)", "दैनिक बिक्री रिपोर्ट (DSR)", "రోజువారీ అమ్మకాల నివేదిక (DSR)"],
      description: [
        "Detailed sales breakdown for each day with transaction details",
        "लेन-देन के विवरण के साथ हर दिन की बिक्री का विस्तृत ब्योरा",
        "లావాదేవీల వివరాలతో ప్రతి రోజు అమ్మకాల వివరణాత్మక విభజన",
      ],
    },
    monthlyRevenue: {
      title: ["Monthly Revenue Report", "मासिक राजस्व रिपोर्ट", "నెలవారీ ఆదాయ నివేదిక"],
      description: [
        "Monthly revenue trends and performance metrics",
        "मासिक राजस्व के रुझान और प्रदर्शन के आँकड़े",
        "నెలవారీ ఆదాయ ధోరణులు మరియు పనితీరు కొలమానాలు",
      ],
    },
    itemWiseSales: {
      title: ["Item Wise Sales Report", "आइटम-वार बिक्री रिपोर्ट", "అంశాల వారీ అమ్మకాల నివేదిక"],
      description: [
        "Sales analysis for each menu item and category",
        "हर मेनू आइटम और श्रेणी की बिक्री का विश्लेषण",
        "ప్రతి మెనూ అంశం మరియు వర్గం యొక్క అమ్మకాల విశ్లేషణ",
      ],
    },
    categoryWiseSales: {
      title: ["Category Wise Sales Report", "श्रेणी-वार बिक्री रिपोर्ट", "వర్గాల వారీ అమ్మకాల నివేదిక"],
      description: [
        "Sales and revenue analysis by category",
        "श्रेणी के अनुसार बिक्री और राजस्व का विश्लेषण",
        "వర్గం వారీగా అమ్మకాలు మరియు ఆదాయ విశ్లేషణ",
      ],
    },
    staffAttendance: {
      title: [
        "Staff Attendance and Shift Reports",
        "स्टाफ उपस्थिति और शिफ्ट रिपोर्ट",
        "సిబ్బంది హాజరు మరియు షిఫ్ట్ నివేదికలు",
      ],
      description: [
        "Employee shift schedules and attendance tracking",
        "कर्मचारियों की शिफ्ट समय-सारणी और उपस्थिति का हिसाब",
        "ఉద్యోగుల షిఫ్ట్ షెడ్యూల్‌లు మరియు హాజరు పర్యవేక్షణ",
      ],
    },
    inventoryUsage: {
      title: ["Inventory Usage Report", "इन्वेंटरी उपयोग रिपोर्ट", "ఇన్వెంటరీ వినియోగ నివేదిక"],
      description: [
        "Inventory consumption and stock utilization analysis",
        "इन्वेंटरी की खपत और स्टॉक उपयोग का विश्लेषण",
        "ఇన్వెంటరీ వినియోగం మరియు స్టాక్ వాడకం విశ్లేషణ",
      ],
    },
  },
  gstCompliance: {
    title: ["GST Compliance Documents", "GST अनुपालन दस्तावेज", "GST అనుసరణ పత్రాలు"],
  },
  inventoryPurchase: {
    title: ["Inventory & Purchase Documents", "इन्वेंटरी और खरीद दस्तावेज", "ఇన్వెంటరీ & కొనుగోలు పత్రాలు"],
    purchaseOrders: {
      title: ["Purchase Orders", "खरीद ऑर्डर", "కొనుగోలు ఆర్డర్లు"],
      description: [
        "All active and completed purchase orders",
        "सभी सक्रिय और पूर्ण खरीद ऑर्डर",
        "అన్ని క్రియాశీల మరియు పూర్తయిన కొనుగోలు ఆర్డర్లు",
      ],
    },
    supplierLedger: {
      title: ["Supplier Ledger", "आपूर्तिकर्ता खाता-बही", "సరఫరాదారు లెడ్జర్"],
      description: [
        "Track payments and supplier account details",
        "भुगतान और आपूर्तिकर्ता खाते के विवरण पर नज़र रखें",
        "చెల్లింపులు మరియు సరఫరాదారు ఖాతా వివరాలను గమనించండి",
      ],
    },
  },
  staffOperations: {
    title: ["Staff & Operations Documents", "स्टाफ और परिचालन दस्तावेज", "సిబ్బంది & నిర్వహణ పత్రాలు"],
    payroll: {
      title: ["Staff Payroll Receipt", "स्टाफ वेतन रसीद", "సిబ్బంది జీతం రసీదు"],
      description: [
        "Employee payroll records and salary slips",
        "कर्मचारियों के वेतन रिकॉर्ड और वेतन पर्चियाँ",
        "ఉద్యోగుల జీతాల రికార్డులు మరియు జీతం స్లిప్‌లు",
      ],
    },
    kot: {
      title: ["Kitchen Order Tickets", "किचन ऑर्डर टिकट", "కిచెన్ ఆర్డర్ టికెట్లు"],
      description: [
        "Kitchen order management and ticket tracking",
        "किचन ऑर्डर प्रबंधन और टिकट पर नज़र",
        "కిచెన్ ఆర్డర్ నిర్వహణ మరియు టికెట్ పర్యవేక్షణ",
      ],
    },
    hygiene: {
      title: ["Hygiene Checklist", "स्वच्छता जाँच सूची", "పరిశుభ్రత తనిఖీ జాబితా"],
      description: [
        "Daily hygiene and sanitation checklists",
        "दैनिक स्वच्छता और सफ़ाई जाँच सूचियाँ",
        "రోజువారీ పరిశుభ్రత మరియు శానిటేషన్ తనిఖీ జాబితాలు",
      ],
    },
    reservation: {
      title: ["Reservation Logs", "आरक्षण रिकॉर्ड", "రిజర్వేషన్ రికార్డులు"],
      description: [
        "Table reservations and booking records",
        "टेबल आरक्षण और बुकिंग के रिकॉर्ड",
        "టేబుల్ రిజర్వేషన్లు మరియు బుకింగ్ రికార్డులు",
      ],
    },
  },
  customerOrder: {
    title: ["Customer & Order Documents", "ग्राहक और ऑर्डर दस्तावेज", "కస్టమర్ & ఆర్డర్ పత్రాలు"],
    feedback: {
      title: ["Customer Feedback", "ग्राहक प्रतिक्रिया", "కస్టమర్ అభిప్రాయం"],
      description: [
        "Customer reviews and feedback on orders",
        "ऑर्डर पर ग्राहकों की समीक्षाएँ और प्रतिक्रिया",
        "ఆర్డర్లపై కస్టమర్ సమీక్షలు మరియు అభిప్రాయాలు",
      ],
    },
    orderHistory: {
      title: ["Order History", "ऑर्डर इतिहास", "ఆర్డర్ చరిత్ర"],
      description: [
        "Complete order records and transaction history",
        "पूरे ऑर्डर रिकॉर्ड और लेन-देन का इतिहास",
        "పూర్తి ఆర్డర్ రికార్డులు మరియు లావాదేవీల చరిత్ర",
      ],
    },
  },
  common: {
    sendReportViaEmail: ["Send Report via Email", "रिपोर्ट ईमेल से भेजें", "నివేదికను ఈమెయిల్ ద్వారా పంపండి"],
    emailAddressLabel: ["Email Address:", "ईमेल पता:", "ఈమెయిల్ చిరునామా:"],
    comingSoon: ["Coming Soon", "जल्द आ रहा है", "త్వరలో వస్తుంది"],
    download: ["Download", "डाउनलोड करें", "డౌన్‌లోడ్ చేయండి"],
    view: ["View", "देखें", "చూడండి"],
    email: ["Email", "ईमेल", "ఈమెయిల్"],
    downloadComplete: ["Download Complete", "डाउनलोड पूरा हुआ", "డౌన్‌లోడ్ పూర్తయింది"],
    fileSavedTo: [
      "File saved to Downloads folder",
      "फ़ाइल डाउनलोड फ़ोल्डर में सहेजी गई",
      "ఫైల్ డౌన్‌లోడ్‌ల ఫోల్డర్‌లో సేవ్ చేయబడింది",
    ],
    openFile: [
      "Would you like to open the file?",
      "क्या आप फ़ाइल खोलना चाहेंगे?",
      "ఫైల్‌ను తెరవాలనుకుంటున్నారా?",
    ],
    downloadFailed: ["Download Failed", "डाउनलोड विफल", "డౌన్‌లోడ్ విఫలమైంది"],
    failedToDownloadXLSX: [
      "Failed to download XLSX file",
      "XLSX फ़ाइल डाउनलोड नहीं हो सकी",
      "XLSX ఫైల్ డౌన్‌లోడ్ విఫలమైంది",
    ],
    failedToDownloadPDF: [
      "Failed to download PDF file",
      "PDF फ़ाइल डाउनलोड नहीं हो सकी",
      "PDF ఫైల్ డౌన్‌లోడ్ విఫలమైంది",
    ],
    invalidEmail: ["Invalid Email", "अमान्य ईमेल", "చెల్లని ఈమెయిల్"],
    enterValidEmail: [
      "Please enter a valid email address",
      "कृपया मान्य ईमेल पता दर्ज करें",
      "దయచేసి సరైన ఈమెయిల్ చిరునామా నమోదు చేయండి",
    ],
    emailSent: ["Email Sent", "ईमेल भेजा गया", "ఈమెయిల్ పంపబడింది"],
    reportSentTo: [
      "Report has been sent to {{email}}",
      "रिपोर्ट {{email}} पर भेज दी गई है",
      "నివేదిక {{email}} కు పంపబడింది",
    ],
    emailFailed: ["Email Failed", "ईमेल विफल", "ఈమెయిల్ విఫలమైంది"],
    failedToSendEmail: [
      "Failed to send email. Please try again.",
      "ईमेल नहीं भेजा जा सका। कृपया फिर से प्रयास करें।",
      "ఈమెయిల్ పంపడం విఫలమైంది. దయచేసి మళ్ళీ ప్రయత్నించండి.",
    ],
    failedToLoadReport: [
      "Failed to load report data",
      "रिपोर्ट डेटा लोड नहीं हो सका",
      "నివేదిక డేటా లోడ్ చేయడం విఫలమైంది",
    ],
    enterEmailAddress: ["Enter email address", "ईमेल पता दर्ज करें", "ఈమెయిల్ చిరునామా నమోదు చేయండి"],
    sending: ["Sending...", "भेजा जा रहा है...", "పంపుతోంది..."],
    send: ["Send", "भेजें", "పంపండి"],
    cancel: ["Cancel", "रद्द करें", "రద్దు చేయండి"],
    featureUnderDevelopment: [
      "This feature is currently under development and will be available soon.",
      "यह सुविधा अभी विकास में है और जल्द ही उपलब्ध होगी।",
      "ఈ ఫీచర్ ప్రస్తుతం అభివృద్ధిలో ఉంది, త్వరలో అందుబాటులోకి వస్తుంది.",
    ],
    gotIt: ["Got it", "समझ लिया", "అర్థమైంది"],
    loading: ["Loading...", "लोड हो रहा है...", "లోడ్ అవుతోంది..."],
    viewFile: ["View File", "फ़ाइल देखें", "ఫైల్ చూడండి"],
    downloadXLSX: ["Download as XLSX", "XLSX के रूप में डाउनलोड करें", "XLSX గా డౌన్‌లోడ్ చేయండి"],
    downloadPDF: ["Download as PDF", "PDF के रूप में डाउनलोड करें", "PDF గా డౌన్‌లోడ్ చేయండి"],
    sendEmail: ["Send via Email", "ईमेल से भेजें", "ఈమెయిల్ ద్వారా పంపండి"],
  },
} as const satisfies RowTree;
