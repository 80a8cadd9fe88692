// How a restaurant reaches Quillmar's support desk: one setting of the
// product, shown in the dashboard's "Contact Support" dropdown and wherever
// else the page names the support line.
export const SUPPORT_PHONE = "+91 80 4718 2290";
export const SUPPORT_EMAIL = "support@quillmar.app";
