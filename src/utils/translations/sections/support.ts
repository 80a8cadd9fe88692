// The support screen: FAQ search, tickets and the contact card.
import { SUPPORT_PHONE } from "../../../config/support";
import type { RowTree } from "./rows";

export const support = {
  title: ["How can we help you?", "हम आपकी क्या सहायता कर सकते हैं?", "మేము మీకు ఎలా సహాయం చేయగలం?"],
  searchPlaceholder: ["Search tickets & FAQs", "टिकट और FAQ खोजें", "టికెట్లు & FAQలను వెతకండి"],
  loadingFaqs: [
    "Loading FAQs from API...",
    "API से FAQ लोड हो रहे हैं...",
    "API నుండి FAQలు లోడ్ అవుతున్నాయి...",
  ],
  noFaqsFound: ["No FAQs found for", "इसके लिए कोई FAQ नहीं मिला:", "దీనికి FAQలు ఏవీ కనుగొనబడలేదు:"],
  noFaqsFoundHint: [
    "Try different keywords or browse categories",
    "अलग कीवर्ड आज़माएँ या श्रेणियाँ देखें",
    "వేరే కీవర్డ్‌లు ప్రయత్నించండి లేదా వర్గాలను చూడండి",
  ],
  emptySection: [
    "No questions available in this section",
    "इस अनुभाग में कोई प्रश्न उपलब्ध नहीं है",
    "ఈ విభాగంలో ప్రశ్నలు ఏవీ లేవు",
  ],
  resultsFound: ["result(s) found", "परिणाम मिले", "ఫలితం(లు) కనుగొనబడ్డాయి"],
  tickets: {
    title: ["Your Support Tickets", "आपके सहायता टिकट", "మీ సహాయ టికెట్లు"],
    active: ["active", "सक्रिय", "క్రియాశీలం"],
    create: ["Create New Ticket", "नया टिकट बनाएं", "కొత్త టికెట్ సృష్టించండి"],
    id: ["Ticket ID:", "टिकट ID:", "టికెట్ ID:"],
    created: ["Created:", "बनाया गया:", "సృష్టించబడింది:"],
    description: ["Description", "विवरण", "వివరణ"],
    startNew: ["Start New Support Ticket", "नया सहायता टिकट शुरू करें", "కొత్త సహాయ టికెట్ ప్రారంభించండి"],
    supportTeam: ["Support Team", "सहायता टीम", "సహాయ బృందం"],
    welcomeMessage: [
      "Hi, please describe the issue you are facing here.",
      "नमस्ते, कृपया यहाँ अपनी समस्या का वर्णन करें।",
      "నమస్తే, దయచేసి మీరు ఎదుర్కొంటున్న సమస్యను ఇక్కడ వివరించండి.",
    ],
    placeholder: [
      "Describe your issue or question...",
      "अपनी समस्या या प्रश्न लिखें...",
      "మీ సమస్య లేదా ప్రశ్నను వివరించండి...",
    ],
    cancel: ["Cancel", "रद्द करें", "రద్దు చేయండి"],
    send: ["Send", "भेजें", "పంపండి"],
    close: ["Close", "बंद करें", "మూసివేయండి"],
  },
  faq: {
    title: ["Frequently Asked Questions", "अक्सर पूछे जाने वाले प्रश्न", "తరచుగా అడిగే ప్రశ్నలు"],
    errorLoading: [
      "Could not load FAQs. Please try again.",
      "FAQ लोड नहीं हो सके। कृपया फिर से प्रयास करें।",
      "FAQలను లోడ్ చేయడం సాధ్యపడలేదు. దయచేసి మళ్ళీ ప్రయత్నించండి.",
    ],
  },
  contact: {
    title: ["Need More Help?", "और सहायता चाहिए?", "మరింత సహాయం కావాలా?"],
    subtitle: [
      "Our support team is available 24/7 to assist you",
      "हमारी सहायता टीम आपकी मदद के लिए 24/7 उपलब्ध है",
      "మీకు సహాయం చేయడానికి మా సహాయ బృందం 24/7 అందుబాటులో ఉంది",
    ],
    call: [`Call ${SUPPORT_PHONE}`, `कॉल करें ${SUPPORT_PHONE}`, `కాల్ చేయండి ${SUPPORT_PHONE}`],
    chat: ["Start Chat", "चैट शुरू करें", "చాట్ ప్రారంభించండి"],
  },
  alerts: {
    deleteTicket: ["Delete Ticket", "टिकट हटाएं", "టికెట్ తొలగించండి"],
    deleteConfirmation: [
      "Are you sure you want to delete this ticket?",
      "क्या आप वाकई इस टिकट को हटाना चाहते हैं?",
      "మీరు ఖచ్చితంగా ఈ టికెట్‌ను తొలగించాలనుకుంటున్నారా?",
    ],
  },
} as const satisfies RowTree;
