// How restaurants reach product support: the number and address the frame's
// "Contact Support" dropdown shows and the support screen's call button
// dials. Each deployment may set its own at build time (SUPPORT_PHONE,
// SUPPORT_EMAIL); these are the product's own otherwise.

/** The support telephone number, written as it is shown and dialled. */
export const SUPPORT_PHONE = __SUPPORT_PHONE__ || "+91 40 4852 1190";

/** The support e-mail address. */
export const SUPPORT_EMAIL = __SUPPORT_EMAIL__ || "support@quillmar.in";

/** The address of the plain-text export of the product FAQ the support screen downloads. */
export const FAQ_SOURCE_URL = __FAQ_SOURCE_URL__ || "https://docs.quillmar.in/support/faq.txt";
