// The dashboard frame's sidebar. `roomManagement` has no menu entry yet.
import type { RowTree } from "./rows";

export const sidebar = {
  orders: ["Orders", "ऑर्डर", "ఆర్డర్లు"],
  menu: ["Menu Management", "मेनू प्रबंधन", "మెనూ నిర్వహణ"],
  recipes: ["Recipe Management", "रेसिपी प्रबंधन", "రెసిపీ నిర్వహణ"],
  dashboard: ["Dashboard and Analytics", "डैशबोर्ड और एनालिटिक्स", "డాష్బోర్డ్ మరియు విశ్లేషణలు"],
  franchiseAnalytics: ["Franchise Analytics", "फ्रैंचाइज़ एनालिटिक्स", "ఫ్రాంచైజ్ అనలిటిక్స్"],
  documents: ["Taxes and Documents", "कर और दस्तावेज", "పన్నులు మరియు పత్రాలు"],
  inventory: ["Inventory Control", "इन्वेंटरी नियंत्रण", "ఇన్వెంటరీ నియంత్రణ"],
  roomManagement: ["Room Management", "कमरा प्रबंधन", "రూమ్ మేనేజ్మెంట్"],
  staff: ["Staff & Shift", "स्टाफ और शिफ्ट", "సిబ్బంది & షిఫ్ట్"],
  support: ["Support", "समर्थन", "మద్దతు"],
  printerCanvas: ["Printer Canvas", "प्रिंटर कैन्वास", "ప్రింటర్ క్యాన్వాస్"],
  settings: ["Application Settings", "आवेदन सेटिंग्स", "అప్లికేషన్ సెట్టింగులు"],
  logout: ["Logout", "लॉग आउट", "లాగ్ అవుట్"],
  poweredBy: ["Powered by Quillmar", "Quillmar द्वारा संचालित", "Quillmar ద్వారా ఆధారితం"],
} as const satisfies RowTree;
