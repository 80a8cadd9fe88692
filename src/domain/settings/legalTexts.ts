// The legal documents' texts. The publisher supplies the wording; until it
// does, every body below is a plainly marked placeholder in the documents'
// final structure (twelve sections of terms, nine of policy).

export interface LegalSection {
  title: string;
  body: string;
}

export interface LegalDocument {
  introduction: string;
  sections: readonly LegalSection[];
}

const PLACEHOLDER = "[Placeholder: the publisher's text for this section will be supplied here.]";

const placeholders = (titles: readonly string[]): LegalSection[] =>
  titles.map((title) => ({ title, body: PLACEHOLDER }));

export const TERMS_OF_SERVICE: LegalDocument = {
  introduction:
    "[Placeholder: the publisher's introduction to the terms of service will be supplied here.]",
  sections: placeholders([
    "Acceptance of Terms",
    "Description of Service",
    "Accounts and Access",
    "Subscription and Payment",
    "Acceptable Use",
    "Restaurant Data",
    "Third-Party Platforms",
    "Availability and Offline Use",
    "Intellectual Property",
    "Limitation of Liability",
    "Termination",
    "Changes to These Terms",
  ]),
};

export const PRIVACY_POLICY: LegalDocument = {
  introduction:
    "[Placeholder: the publisher's introduction to the privacy policy will be supplied here.]",
  sections: placeholders([
    "Information We Collect",
    "How We Use Information",
    "Data Stored on This Device",
    "Sharing with Third Parties",
    "Data Security",
    "Data Retention",
    "Your Rights",
    "Children's Privacy",
    "Changes to This Policy",
  ]),
};
