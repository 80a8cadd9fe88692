// How restaurants reach product support: the numbers the frame's "Contact
// Support" dropdown shows and the support screen's call button dials.

/** The support telephone number, written as it is shown and dialled. */
export const SUPPORT_PHONE = "+91 40 4852 1190";

/** The support e-mail address. */
export const SUPPORT_EMAIL = "support@quillmar.in";
