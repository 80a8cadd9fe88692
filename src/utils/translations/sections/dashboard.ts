// The dashboards: period picker and calendar, KPI cards, menu performance,
// order history, sales and stock panels, and the franchise-access message.
import type { RowTree } from "./rows";
import { orders } from "./orders";
import { recentOrders } from "./recentOrders";

export const dashboard = {
  periods: {
    daily: ["Daily", "दैनिक", "రోజువారీ"],
    weekly: ["Weekly", "साप्ताहिक", "వారంవారీ"],
    monthly: ["Monthly", "मासिक", "నెలవారీ"],
    yearly: ["Yearly", "वार्षिक", "వార్షిక"],
    custom: ["Custom Range", "कस्टम अवधि", "అనుకూల పరిధి"],
  },
  sections: {
    kpi: ["KPIs", "मुख्य संकेतक (KPI)", "ముఖ్య సూచికలు (KPI)"],
    orders: ["Orders", "ऑर्डर", "ఆర్డర్లు"],
    sales: ["Sales", "बिक्री", "అమ్మకాలు"],
    menu: ["Menu", "मेनू", "మెనూ"],
    stock: ["Stock", "स्टॉक", "స్టాక్"],
  },
  calendar: {
    selectDate: ["Select Date", "तिथि चुनें", "తేదీ ఎంచుకోండి"],
    specificDay: ["Select a specific day", "कोई एक दिन चुनें", "ఒక నిర్దిష్ట రోజును ఎంచుకోండి"],
    weekView: [
      "Select a day to view its week",
      "उसका सप्ताह देखने के लिए एक दिन चुनें",
      "ఆ వారం చూడటానికి ఒక రోజును ఎంచుకోండి",
    ],
    monthView: [
      "Select a day to view its month",
      "उसका महीना देखने के लिए एक दिन चुनें",
      "ఆ నెల చూడటానికి ఒక రోజును ఎంచుకోండి",
    ],
    yearView: [
      "Select a day to view its year",
      "उसका वर्ष देखने के लिए एक दिन चुनें",
      "ఆ సంవత్సరం చూడటానికి ఒక రోజును ఎంచుకోండి",
    ],
    selectRange: ["Select Date Range", "तिथि सीमा चुनें", "తేదీ పరిధిని ఎంచుకోండి"],
    selectStart: ["Select start date", "शुरुआती तिथि चुनें", "ప్రారంభ తేదీని ఎంచుకోండి"],
    selectEnd: ["Select end date", "अंतिम तिथि चुनें", "ముగింపు తేదీని ఎంచుకోండి"],
    start: ["Start", "शुरू", "ప్రారంభం"],
    end: ["End", "अंत", "ముగింపు"],
    today: ["Today", "आज", "ఈ రోజు"],
    cancel: ["Cancel", "रद्द करें", "రద్దు చేయండి"],
    reset: ["Reset", "रीसेट करें", "రీసెట్ చేయండి"],
    apply: ["Apply Range", "अवधि लागू करें", "పరిధిని వర్తింపజేయండి"],
    viewAnalytics: [
      "Select a date to view analytics",
      "विश्लेषण देखने के लिए तिथि चुनें",
      "విశ్లేషణ చూడటానికి తేదీని ఎంచుకోండి",
    ],
    months: {
      jan: ["January", "जनवरी", "జనవరి"],
      feb: ["February", "फ़रवरी", "ఫిబ్రవరి"],
      mar: ["March", "मार्च", "మార్చి"],
      apr: ["April", "अप्रैल", "ఏప్రిల్"],
      may: ["May", "मई", "మే"],
      jun: ["June", "जून", "జూన్"],
      jul: ["July", "जुलाई", "జూలై"],
      aug: ["August", "अगस्त", "ఆగస్టు"],
      sep: ["September", "सितंबर", "సెప్టెంబర్"],
      oct: ["October", "अक्टूबर", "అక్టోబర్"],
      nov: ["November", "नवंबर", "నవంబర్"],
      dec: ["December", "दिसंबर", "డిసెంబర్"],
    },
    days: {
      sun: ["Sun", "रवि", "ఆది"],
      mon: ["Mon", "सोम", "సోమ"],
      tue: ["Tue", "मंगल", "మంగళ"],
      wed: ["Wed", "बुध", "బుధ"],
      thu: ["Thu", "गुरु", "గురు"],
      fri: ["Fri", "शुक्र", "శుక్ర"],
      sat: ["Sat", "शनि", "శని"],
    },
  },
  kpi: {
    title: ["Key Performance Indicators", "मुख्य प्रदर्शन संकेतक", "ముఖ్య పనితీరు సూచికలు"],
    loading: ["Loading KPI data...", "KPI डेटा लोड हो रहा है...", "KPI డేటా లోడ్ అవుతోంది..."],
    error: ["Error", "त्रुटि", "లోపం"],
    noData: ["No KPI data available", "कोई KPI डेटा उपलब्ध नहीं", "KPI డేటా అందుబాటులో లేదు"],
    cards: {
      revenue: {
        title: ["Total Revenue", "कुल राजस्व", "మొత్తం ఆదాయం"],
        desc: [
          "Total net revenue generated from completed orders (sales - discounts + taxes).",
          "पूर्ण ऑर्डर से प्राप्त कुल शुद्ध राजस्व (बिक्री - छूट + कर)।",
          "పూర్తయిన ఆర్డర్ల నుండి వచ్చిన మొత్తం నికర ఆదాయం (అమ్మకాలు - తగ్గింపులు + పన్నులు).",
        ],
      },
      orders: {
        title: ["Total Orders", "कुल ऑर्डर", "మొత్తం ఆర్డర్లు"],
        unit: ["orders", "ऑर्डर", "ఆర్డర్లు"],
        desc: [
          "The total number of orders successfully placed and completed.",
          "सफलतापूर्वक दिए गए और पूरे हुए ऑर्डर की कुल संख्या।",
          "విజయవంతంగా చేసి పూర్తి చేసిన ఆర్డర్ల మొత్తం సంఖ్య.",
        ],
      },
      aov: {
        title: ["Avg Order Value", "औसत ऑर्डर मूल्य", "సగటు ఆర్డర్ విలువ"],
        desc: [
          "Average revenue generated per order (Total Revenue / Total Orders).",
          "प्रति ऑर्डर औसत राजस्व (कुल राजस्व / कुल ऑर्डर)।",
          "ఒక్కో ఆర్డర్‌పై సగటు ఆదాయం (మొత్తం ఆదాయం / మొత్తం ఆర్డర్లు).",
        ],
      },
      tips: {
        title: ["Total Tips", "कुल टिप", "మొత్తం టిప్‌లు"],
        desc: [
          "Total amount of tips collected from customers.",
          "ग्राहकों से मिली टिप की कुल राशि।",
          "కస్టమర్ల నుండి వచ్చిన టిప్‌ల మొత్తం.",
        ],
      },
      mostSold: {
        title: ["Most Sold Item", "सबसे ज़्यादा बिकने वाला आइटम", "ఎక్కువగా అమ్ముడైన అంశం"],
        unit: ["units", "यूनिट", "యూనిట్లు"],
        desc: [
          "The single menu item with the highest number of units sold.",
          "वह मेनू आइटम जिसकी सबसे ज़्यादा यूनिट बिकीं।",
          "అత్యధిక యూనిట్లు అమ్ముడైన మెనూ అంశం.",
        ],
      },
      hours: {
        title: ["Operating Hours", "संचालन के घंटे", "పని గంటలు"],
        unit: ["hours", "घंटे", "గంటలు"],
        desc: [
          "Total duration the restaurant has been operating during shifts.",
          "शिफ्ट के दौरान रेस्टोरेंट के संचालन की कुल अवधि।",
          "షిఫ్ట్‌లలో రెస్టారెంట్ పనిచేసిన మొత్తం వ్యవధి.",
        ],
      },
      discounts: {
        title: ["Total Discounts", "कुल छूट", "మొత్తం తగ్గింపులు"],
        desc: [
          "Total value of price reductions given to customers.",
          "ग्राहकों को दी गई कीमत में कमी का कुल मूल्य।",
          "కస్టమర్లకు ఇచ్చిన ధర తగ్గింపుల మొత్తం విలువ.",
        ],
      },
      tax: {
        title: ["Total Tax", "कुल कर", "మొత్తం పన్ను"],
        desc: [
          "Total tax amount collected on orders.",
          "ऑर्डर पर वसूला गया कुल कर।",
          "ఆర్డర్లపై వసూలు చేసిన మొత్తం పన్ను.",
        ],
      },
      cashPayments: {
        title: ["Cash Payments", "नकद भुगतान", "నగదు చెల్లింపులు"],
        desc: [
          "Total cash payments received during the selected period.",
          "चुनी गई अवधि में मिले कुल नकद भुगतान।",
          "ఎంచుకున్న వ్యవధిలో వచ్చిన మొత్తం నగదు చెల్లింపులు.",
        ],
      },
      cardPayments: {
        title: ["Card Payments", "कार्ड भुगतान", "కార్డ్ చెల్లింపులు"],
        desc: [
          "Total card and card POS payments combined during the selected period.",
          "चुनी गई अवधि में कार्ड और कार्ड POS भुगतान का कुल योग।",
          "ఎంచుకున్న వ్యవధిలో కార్డ్ మరియు కార్డ్ POS చెల్లింపుల మొత్తం.",
        ],
      },
      upiPayments: {
        title: ["UPI Payments", "UPI भुगतान", "UPI చెల్లింపులు"],
        desc: [
          "Total UPI and online payments combined during the selected period.",
          "चुनी गई अवधि में UPI और ऑनलाइन भुगतान का कुल योग।",
          "ఎంచుకున్న వ్యవధిలో UPI మరియు ఆన్‌లైన్ చెల్లింపుల మొత్తం.",
        ],
      },
    },
  },
  franchiseAccess: {
    paragraph1: [
      "Franchise Analytics provides a comprehensive view of your business performance by bringing together revenue metrics, order activity, customer trends, and branch-level insights in a single, easy-to-understand dashboard. Instead of reviewing data from multiple sources, you can access a centralized overview that helps you understand how each location is performing and how your franchise network is growing over time.",
      "फ्रैंचाइज़ एनालिटिक्स राजस्व के आँकड़े, ऑर्डर की गतिविधि, ग्राहकों के रुझान और शाखा-स्तर की जानकारी को एक ही, आसानी से समझ में आने वाले डैशबोर्ड में लाकर आपके व्यवसाय के प्रदर्शन की पूरी तस्वीर देता है। कई स्रोतों से डेटा देखने के बजाय, आप एक केंद्रीय सारांश देख सकते हैं जो बताता है कि हर स्थान कैसा प्रदर्शन कर रहा है और आपका फ्रैंचाइज़ नेटवर्क समय के साथ कैसे बढ़ रहा है।",
      "ఫ్రాంచైజ్ అనలిటిక్స్ ఆదాయ కొలమానాలు, ఆర్డర్ కార్యకలాపాలు, కస్టమర్ ధోరణులు మరియు శాఖ స్థాయి అవగాహనలను ఒకే, సులభంగా అర్థమయ్యే డాష్‌బోర్డ్‌లో తీసుకువచ్చి మీ వ్యాపార పనితీరు యొక్క సమగ్ర చిత్రాన్ని అందిస్తుంది. అనేక వనరుల నుండి డేటాను చూసే బదులు, ప్రతి ప్రదేశం ఎలా పనిచేస్తోంది మరియు మీ ఫ్రాంచైజ్ నెట్‌వర్క్ కాలక్రమేణా ఎలా పెరుగుతోంది అనేది అర్థం చేసుకోవడానికి సహాయపడే కేంద్రీకృత సారాంశాన్ని మీరు చూడవచ్చు.",
    ],
    paragraph2: [
      "With detailed performance tracking across all branches, you can compare locations, identify top-performing stores, monitor sales patterns, and uncover opportunities for improvement. The analytics platform helps you spot emerging trends early, measure the impact of business decisions, and gain a clearer understanding of operational efficiency across your franchise network. Whether you are evaluating daily performance or planning long-term growth strategies, the data is presented in a way that supports confident, informed decision-making.",
      "सभी शाखाओं के प्रदर्शन पर विस्तृत नज़र रखकर आप स्थानों की तुलना कर सकते हैं, सबसे अच्छा प्रदर्शन करने वाले स्टोर पहचान सकते हैं, बिक्री के पैटर्न देख सकते हैं और सुधार के अवसर खोज सकते हैं। यह एनालिटिक्स प्लेटफ़ॉर्म नए रुझानों को जल्दी पहचानने, व्यावसायिक निर्णयों का असर मापने और आपके फ्रैंचाइज़ नेटवर्क की परिचालन दक्षता को बेहतर ढंग से समझने में मदद करता है। चाहे आप रोज़ का प्रदर्शन आँक रहे हों या लंबी अवधि की वृद्धि की योजना बना रहे हों, डेटा इस तरह दिखाया जाता है कि आप भरोसे के साथ सोच-समझकर निर्णय ले सकें।",
      "అన్ని శాఖల పనితీరును వివరంగా గమనించడం ద్వారా మీరు ప్రదేశాలను పోల్చవచ్చు, ఉత్తమంగా పనిచేస్తున్న స్టోర్‌లను గుర్తించవచ్చు, అమ్మకాల సరళిని పరిశీలించవచ్చు మరియు మెరుగుదల అవకాశాలను కనుగొనవచ్చు. కొత్త ధోరణులను ముందుగానే గుర్తించడానికి, వ్యాపార నిర్ణయాల ప్రభావాన్ని కొలవడానికి మరియు మీ ఫ్రాంచైజ్ నెట్‌వర్క్ అంతటా నిర్వహణ సామర్థ్యాన్ని స్పష్టంగా అర్థం చేసుకోవడానికి ఈ అనలిటిక్స్ వేదిక సహాయపడుతుంది. మీరు రోజువారీ పనితీరును అంచనా వేస్తున్నా లేదా దీర్ఘకాలిక వృద్ధి వ్యూహాలను రూపొందిస్తున్నా, నమ్మకంతో, అవగాహనతో నిర్ణయాలు తీసుకునేలా డేటా అందించబడుతుంది.",
    ],
    paragraph3: [
      "Franchise Analytics also enables you to track key business indicators in real time, helping you respond quickly to changes in customer behavior, order volumes, and revenue performance. By having access to meaningful insights and actionable data, franchise owners and managers can make smarter decisions, optimize operations, and drive sustainable growth across all locations.",
      "फ्रैंचाइज़ एनालिटिक्स से आप मुख्य व्यावसायिक संकेतकों पर तुरंत नज़र रख सकते हैं, जिससे ग्राहकों के व्यवहार, ऑर्डर की संख्या और राजस्व में बदलाव पर जल्दी प्रतिक्रिया दे सकें। सार्थक जानकारी और काम आने वाले डेटा के साथ, फ्रैंचाइज़ मालिक और प्रबंधक बेहतर निर्णय ले सकते हैं, संचालन सुधार सकते हैं और सभी स्थानों पर टिकाऊ वृद्धि ला सकते हैं।",
      "ఫ్రాంచైజ్ అనలిటిక్స్ ముఖ్య వ్యాపార సూచికలను తక్షణమే గమనించడానికి కూడా వీలు కల్పిస్తుంది, దీనివల్ల కస్టమర్ ప్రవర్తన, ఆర్డర్ల సంఖ్య మరియు ఆదాయంలో మార్పులకు వేగంగా స్పందించవచ్చు. అర్థవంతమైన అవగాహనలు మరియు ఉపయోగపడే డేటాతో ఫ్రాంచైజ్ యజమానులు మరియు నిర్వాహకులు మెరుగైన నిర్ణయాలు తీసుకోవచ్చు, కార్యకలాపాలను మెరుగుపరచవచ్చు మరియు అన్ని ప్రదేశాలలో స్థిరమైన వృద్ధిని సాధించవచ్చు.",
    ],
    paragraph4: [
      "Request franchise access today to unlock these powerful analytics tools and gain deeper visibility into the performance, trends, and growth opportunities for your franchise locations.",
      "इन शक्तिशाली एनालिटिक्स टूल को चालू करने और अपने फ्रैंचाइज़ स्थानों के प्रदर्शन, रुझानों और वृद्धि के अवसरों की गहरी जानकारी पाने के लिए आज ही फ्रैंचाइज़ एक्सेस का अनुरोध करें।",
      "ఈ శక్తివంతమైన అనలిటిక్స్ సాధనాలను పొందడానికి మరియు మీ ఫ్రాంచైజ్ ప్రదేశాల పనితీరు, ధోరణులు మరియు వృద్ధి అవకాశాలపై లోతైన అవగాహన పొందడానికి ఈ రోజే ఫ్రాంచైజ్ ప్రాప్యతను అభ్యర్థించండి.",
    ],
  },
  menuPerformance: {
    title: ["Menu Performance", "मेनू प्रदर्शन", "మెనూ పనితీరు"],
    loading: [
      "Loading menu performance data...",
      "मेनू प्रदर्शन डेटा लोड हो रहा है...",
      "మెనూ పనితీరు డేటా లోడ్ అవుతోంది...",
    ],
    error: [
      "Error loading menu performance data",
      "मेनू प्रदर्शन डेटा लोड करने में त्रुटि",
      "మెనూ పనితీరు డేటా లోడ్ చేయడంలో లోపం",
    ],
    units: ["units", "यूनिट", "యూనిట్లు"],
    daily: ["daily", "प्रतिदिन", "రోజుకు"],
    cards: {
      totalItems: {
        title: ["Total Items", "कुल आइटम", "మొత్తం అంశాలు"],
        desc: [
          "Total number of items currently on the menu.",
          "अभी मेनू में मौजूद आइटम की कुल संख्या।",
          "ప్రస్తుతం మెనూలో ఉన్న అంశాల మొత్తం సంఖ్య.",
        ],
        subtitle: ["Menu items", "मेनू आइटम", "మెనూ అంశాలు"],
      },
      mostProfitable: {
        title: ["Most Profitable Item", "सबसे लाभदायक आइटम", "అత్యంత లాభదాయక అంశం"],
        desc: [
          "The menu item generating the highest total revenue.",
          "सबसे ज़्यादा कुल राजस्व देने वाला मेनू आइटम।",
          "అత్యధిక మొత్తం ఆదాయం తెచ్చే మెనూ అంశం.",
        ],
      },
    },
    lists: {
      topSelling: {
        title: ["Top Selling Items", "सबसे ज़्यादा बिकने वाले आइटम", "ఎక్కువగా అమ్ముడయ్యే అంశాలు"],
        desc: [
          "Items with the highest sales volume (units sold).",
          "सबसे ज़्यादा बिक्री मात्रा वाले आइटम (बिकी यूनिट)।",
          "అత్యధిక అమ్మకాల పరిమాణం ఉన్న అంశాలు (అమ్ముడైన యూనిట్లు).",
        ],
      },
      lowestSelling: {
        title: ["Lowest Selling Items", "सबसे कम बिकने वाले आइटम", "తక్కువగా అమ్ముడయ్యే అంశాలు"],
        desc: [
          "Items with the lowest sales volume (units sold).",
          "सबसे कम बिक्री मात्रा वाले आइटम (बिकी यूनिट)।",
          "అతి తక్కువ అమ్మకాల పరిమాణం ఉన్న అంశాలు (అమ్ముడైన యూనిట్లు).",
        ],
      },
      fastMoving: {
        title: ["Fast Moving Items", "तेज़ी से बिकने वाले आइटम", "వేగంగా అమ్ముడయ్యే అంశాలు"],
        desc: [
          "Items with the highest sales velocity over a short period.",
          "कम समय में सबसे तेज़ बिक्री वाले आइटम।",
          "తక్కువ వ్యవధిలో అత్యంత వేగంగా అమ్ముడయ్యే అంశాలు.",
        ],
      },
      slowMoving: {
        title: ["Slow Moving Items", "धीरे बिकने वाले आइटम", "నెమ్మదిగా అమ్ముడయ్యే అంశాలు"],
        desc: [
          "Items with consistently low sales velocity.",
          "लगातार धीमी बिक्री वाले आइटम।",
          "నిరంతరం నెమ్మదిగా అమ్ముడయ్యే అంశాలు.",
        ],
      },
    },
    charts: {
      revenue: {
        title: ["Top 5 Items by Revenue", "राजस्व के अनुसार शीर्ष 5 आइटम", "ఆదాయం ప్రకారం టాప్ 5 అంశాలు"],
        desc: [
          "Visual comparison of the top 5 highest revenue-generating items.",
          "सबसे ज़्यादा राजस्व देने वाले शीर्ष 5 आइटम की चित्रात्मक तुलना।",
          "అత్యధిక ఆదాయం తెచ్చే టాప్ 5 అంశాల దృశ్య పోలిక.",
        ],
      },
      units: {
        title: ["Items by Units Sold", "बिकी यूनिट के अनुसार आइटम", "అమ్ముడైన యూనిట్ల ప్రకారం అంశాలు"],
        desc: [
          "Visual comparison of items based on their sales volume (units sold).",
          "बिक्री मात्रा (बिकी यूनिट) के आधार पर आइटम की चित्रात्मक तुलना।",
          "అమ్మకాల పరిమాణం (అమ్ముడైన యూనిట్లు) ఆధారంగా అంశాల దృశ్య పోలిక.",
        ],
      },
    },
  },
  ordersHistory: {
    title: ["Orders History", "ऑर्डर इतिहास", "ఆర్డర్ల చరిత్ర"],
    desc: [
      "A comprehensive record of all past and current orders, including their status, table number, and total amount.",
      "सभी पिछले और वर्तमान ऑर्डर का पूरा रिकॉर्ड, उनकी स्थिति, टेबल नंबर और कुल राशि सहित।",
      "అన్ని గత మరియు ప్రస్తుత ఆర్డర్ల పూర్తి రికార్డు, వాటి స్థితి, టేబుల్ నంబర్ మరియు మొత్తం మొత్తంతో సహా.",
    ],
    loading: ["Loading orders...", "ऑर्डर लोड हो रहे हैं...", "ఆర్డర్లు లోడ్ అవుతున్నాయి..."],
    error: ["Error loading orders", "ऑर्डर लोड करने में त्रुटि", "ఆర్డర్లను లోడ్ చేయడంలో లోపం"],
    item: ["item", "आइटम", "అంశం"],
    items: ["items", "आइटम", "అంశాలు"],
    more: ["more", "और", "మరిన్ని"],
    filters: {
      search: ["Search by Order ID...", "ऑर्डर ID से खोजें...", "ఆర్డర్ ID ద్వారా వెతకండి..."],
      allTables: ["All Tables", "सभी टेबल", "అన్ని టేబుళ్లు"],
      table: ["Table", "टेबल", "టేబుల్"],
      allStatus: ["All Status", "सभी स्थितियाँ", "అన్ని స్థితులు"],
      found: ["orders found", "ऑर्डर मिले", "ఆర్డర్లు కనుగొనబడ్డాయి"],
      // The order history's empty-list text.
      notFound: ["No orders found", "कोई ऑर्डर नहीं मिला", "ఆర్డర్లు ఏవీ కనుగొనబడలేదు"],
    },
    status: {
      in_progress: ["In Progress", "प्रगति में", "జరుగుతోంది"],
      completed: ["Completed", "पूर्ण", "పూర్తయింది"],
      admin_modified: ["Cancelled", "रद्द", "రద్దు చేయబడింది"],
      parked: ["Parked", "होल्ड पर", "హోల్డ్‌లో ఉంది"],
      refunded: ["Refunded", "रिफंड किया गया", "రీఫండ్ చేయబడింది"],
      unknownItem: ["Unknown Item", "अज्ञात आइटम", "తెలియని అంశం"],
    },
    // The bill lines read as on the order screens.
    popup: {
      order: ["Order", "ऑर्डर", "ఆర్డర్"],
      items: ["Items", "आइटम", "అంశాలు"],
      loadingItems: ["Loading items...", "आइटम लोड हो रहे हैं...", "అంశాలు లోడ్ అవుతున్నాయి..."],
      noItems: ["No items found", "कोई आइटम नहीं मिला", "అంశాలు ఏవీ కనుగొనబడలేదు"],
      billDetails: ["Bill Details", "बिल विवरण", "బిల్లు వివరాలు"],
      loadingBill: ["Loading bill...", "बिल लोड हो रहा है...", "బిల్లు లోడ్ అవుతోంది..."],
      noBill: ["No billing data available", "कोई बिल डेटा उपलब्ध नहीं", "బిల్లింగ్ డేటా అందుబాటులో లేదు"],
      subtotal: orders.subtotal,
      cgst: orders.cgst,
      sgst: orders.sgst,
      serviceCharge: orders.serviceCharge,
      discount: orders.discount,
      tip: orders.tip,
      total: orders.total,
      paymentMethod: ["Payment Method", "भुगतान विधि", "చెల్లింపు పద్ధతి"],
      cash: orders.cash,
      cancel: ["Cancel Order", "ऑर्डर रद्द करें", "ఆర్డర్ రద్దు చేయండి"],
      cancelRefund: ["Cancel & Refund", "रद्द करें और रिफंड करें", "రద్దు & రీఫండ్"],
    },
    // The same alerts as the recent-orders view, plus a failed load.
    alerts: {
      ...recentOrders.alerts,
      loadFail: ["Load Failed", "लोड विफल", "లోడ్ విఫలమైంది"],
    },
  },
  salesDashboard: {
    title: ["Sales and Revenue", "बिक्री और राजस्व", "అమ్మకాలు మరియు ఆదాయం"],
    loading: ["Loading sales data...", "बिक्री डेटा लोड हो रहा है...", "అమ్మకాల డేటా లోడ్ అవుతోంది..."],
    error: ["Error loading sales data", "बिक्री डेटा लोड करने में त्रुटि", "అమ్మకాల డేటా లోడ్ చేయడంలో లోపం"],
    sections: {
      totalSales: {
        title: ["Total Sales", "कुल बिक्री", "మొత్తం అమ్మకాలు"],
        desc: [
          "Total revenue generated from all sales.",
          "सभी बिक्री से प्राप्त कुल राजस्व।",
          "అన్ని అమ్మకాల నుండి వచ్చిన మొత్తం ఆదాయం.",
        ],
        subtitle: ["Total revenue generated", "कुल प्राप्त राजस्व", "వచ్చిన మొత్తం ఆదాయం"],
      },
      avgOrderValue: {
        title: ["Avg Order Value", "औसत ऑर्डर मूल्य", "సగటు ఆర్డర్ విలువ"],
        desc: [
          "Average revenue generated per individual order.",
          "हर एक ऑर्डर से प्राप्त औसत राजस्व।",
          "ఒక్కో ఆర్డర్ నుండి వచ్చిన సగటు ఆదాయం.",
        ],
        subtitle: ["Average per order", "प्रति ऑर्डर औसत", "ఒక్కో ఆర్డర్‌కు సగటు"],
      },
      salesTrend: {
        title: ["Sales Trend", "बिक्री का रुझान", "అమ్మకాల ధోరణి"],
        desc: [
          "Graph showing sales revenue over time.",
          "समय के साथ बिक्री राजस्व दिखाने वाला ग्राफ़।",
          "కాలక్రమేణా అమ్మకాల ఆదాయాన్ని చూపే గ్రాఫ్.",
        ],
      },
      customers: {
        title: ["Customers", "ग्राहक", "కస్టమర్లు"],
        desc: [
          "Loyalty customers linked to this restaurant.",
          "इस रेस्टोरेंट से जुड़े लॉयल्टी ग्राहक।",
          "ఈ రెస్టారెంట్‌తో అనుసంధానమైన లాయల్టీ కస్టమర్లు.",
        ],
        loading: ["Loading customers...", "ग्राहक लोड हो रहे हैं...", "కస్టమర్లు లోడ్ అవుతున్నారు..."],
        empty: ["No customers found.", "कोई ग्राहक नहीं मिला।", "కస్టమర్లు ఎవరూ కనుగొనబడలేదు."],
        error: ["Unable to load customers.", "ग्राहक लोड नहीं हो सके।", "కస్టమర్లను లోడ్ చేయలేకపోయాం."],
        columns: {
          name: ["Name", "नाम", "పేరు"],
          phone: ["Phone", "फ़ोन", "ఫోన్"],
          points: ["Points", "पॉइंट", "పాయింట్లు"],
        },
      },
    },
  },
  inventoryDashboard: {
    title: ["Inventory Stock Analysis", "इन्वेंटरी स्टॉक विश्लेषण", "ఇన్వెంటరీ స్టాక్ విశ్లేషణ"],
    loading: ["Loading inventory data...", "इन्वेंटरी डेटा लोड हो रहा है...", "ఇన్వెంటరీ డేటా లోడ్ అవుతోంది..."],
    error: ["Error loading inventory data", "इन्वेंटरी डेटा लोड करने में त्रुटि", "ఇన్వెంటరీ డేటా లోడ్ చేయడంలో లోపం"],
    sections: {
      turnover: {
        title: ["Inventory Turnover", "इन्वेंटरी टर्नओवर", "ఇన్వెంటరీ టర్నోవర్"],
        desc: [
          "Total number of unique items currently tracked in the inventory.",
          "इन्वेंटरी में अभी दर्ज अलग-अलग आइटम की कुल संख्या।",
          "ప్రస్తుతం ఇన్వెంటరీలో గమనిస్తున్న విభిన్న అంశాల మొత్తం సంఖ్య.",
        ],
        subtitle: ["Total items tracked", "दर्ज कुल आइटम", "గమనిస్తున్న మొత్తం అంశాలు"],
      },
      lowStock: {
        title: ["Low Stock Alert", "कम स्टॉक चेतावनी", "తక్కువ స్టాక్ హెచ్చరిక"],
        desc: [
          "Number of items that have fallen below their minimum stock threshold.",
          "उन आइटम की संख्या जो अपनी न्यूनतम स्टॉक सीमा से नीचे आ गए हैं।",
          "కనీస స్టాక్ పరిమితి కంటే తగ్గిన అంశాల సంఖ్య.",
        ],
        subtitle: ["Items below threshold", "सीमा से नीचे के आइटम", "పరిమితి కంటే తక్కువ ఉన్న అంశాలు"],
      },
      availability: {
        title: ["Stock Availability", "स्टॉक उपलब्धता", "స్టాక్ లభ్యత"],
        desc: [
          "Ranking of items based on their current stock levels compared to maximum capacity.",
          "अधिकतम क्षमता की तुलना में वर्तमान स्टॉक स्तर के आधार पर आइटम की रैंकिंग।",
          "గరిష్ట సామర్థ్యంతో పోలిస్తే ప్రస్తుత స్టాక్ స్థాయిల ఆధారంగా అంశాల ర్యాంకింగ్.",
        ],
        chartLabel: ["Stock Level", "स्टॉक स्तर", "స్టాక్ స్థాయి"],
      },
    },
  },
} as const satisfies RowTree;
