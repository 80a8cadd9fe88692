// The diner dialog of the order screens: phone lookup, then name, age, gender.
import type { RowTree } from "./rows";

export const customerModal = {
  title: ["Add Customer", "ग्राहक जोड़ें", "కస్టమర్‌ను జోడించండి"],
  phonePlaceholder: [
    "Enter 10-digit mobile number",
    "10 अंकों का मोबाइल नंबर दर्ज करें",
    "10 అంకెల మొబైల్ నంబర్ నమోదు చేయండి",
  ],
  verifyButton: ["Verify", "सत्यापित करें", "ధృవీకరించండి"],
  verifyingButton: ["Verifying...", "सत्यापित हो रहा है...", "ధృవీకరిస్తోంది..."],
  customerVerified: ["Customer verified", "ग्राहक सत्यापित", "కస్టమర్ ధృవీకరించబడ్డారు"],
  newCustomerMessage: [
    "New customer - please fill details below",
    "नया ग्राहक - कृपया नीचे विवरण भरें",
    "కొత్త కస్టమర్ - దయచేసి క్రింద వివరాలు నింపండి",
  ],
  nameLabel: ["Name", "नाम", "పేరు"],
  namePlaceholder: ["Enter customer name", "ग्राहक का नाम दर्ज करें", "కస్టమర్ పేరు నమోదు చేయండి"],
  ageLabel: ["Age", "आयु", "వయస్సు"],
  agePlaceholder: ["Enter age", "आयु दर्ज करें", "వయస్సు నమోదు చేయండి"],
  genderLabel: ["Gender", "लिंग", "లింగం"],
  genderPlaceholder: ["Select gender", "लिंग चुनें", "లింగం ఎంచుకోండి"],
  genderMale: ["Male", "पुरुष", "పురుషుడు"],
  genderFemale: ["Female", "महिला", "స్త్రీ"],
  genderOther: ["Other", "अन्य", "ఇతర"],
  lifetimeValue: ["Lifetime Value", "आजीवन मूल्य", "జీవితకాల విలువ"],
  balance: ["Balance", "शेष राशि", "బ్యాలెన్స్"],
  cancelButton: ["Cancel", "रद्द करें", "రద్దు చేయండి"],
  saveButton: ["Save", "सहेजें", "సేవ్ చేయండి"],
  validation: {
    phoneRequired: ["Mobile number is required", "मोबाइल नंबर आवश्यक है", "మొబైల్ నంబర్ అవసరం"],
    nameRequired: ["Customer name is required", "ग्राहक का नाम आवश्यक है", "కస్టమర్ పేరు అవసరం"],
    invalidPhone: [
      "Please enter a valid 10-digit mobile number",
      "कृपया मान्य 10 अंकों का मोबाइल नंबर दर्ज करें",
      "దయచేసి సరైన 10 అంకెల మొబైల్ నంబర్ నమోదు చేయండి",
    ],
  },
} as const satisfies RowTree;
