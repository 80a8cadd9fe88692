// The recent-orders view's cancel choices and their alerts. `{id}` is filled
// in by the calling screen, not by t().
import type { RowTree } from "./rows";

export const recentOrders = {
  popup: {
    cancel: ["Cancel Order", "ऑर्डर रद्द करें", "ఆర్డర్ రద్దు చేయండి"],
    cancelRefund: ["Cancel & Refund", "रद्द करें और रिफंड करें", "రద్దు & రీఫండ్"],
  },
  alerts: {
    cancelledTitle: ["Order Cancelled", "ऑर्डर रद्द किया गया", "ఆర్డర్ రద్దు చేయబడింది"],
    cancelledMsg: [
      "Order #{id} has been cancelled",
      "ऑर्डर #{id} रद्द कर दिया गया है",
      "ఆర్డర్ #{id} రద్దు చేయబడింది",
    ],
    refundedTitle: ["Order Refunded", "ऑर्डर रिफंड किया गया", "ఆర్డర్ రీఫండ్ చేయబడింది"],
    refundedMsg: [
      "Order #{id} has been cancelled and refunded",
      "ऑर्डर #{id} रद्द कर दिया गया है और रिफंड कर दिया गया है",
      "ఆర్డర్ #{id} రద్దు చేయబడింది మరియు రీఫండ్ చేయబడింది",
    ],
    cancelFail: ["Cancel Failed", "रद्द करना विफल", "రద్దు విఫలమైంది"],
    refundFail: ["Refund Failed", "रिफंड विफल", "రీఫండ్ విఫలమైంది"],
  },
} as const satisfies RowTree;
