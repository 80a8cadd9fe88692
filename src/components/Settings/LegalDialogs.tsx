// The three read-only documents of the About & Legal section, each drawn at
// the top of the window over a dimmed backdrop. A click on the backdrop or
// the close button closes it; a click inside the panel does not. The header
// stays while the body scrolls. While one is open the frame's keys stop here.
import { FileText, Scale, Shield, X } from "lucide-react";
import type { ReactNode } from "react";
import { SUPPORT_EMAIL, SUPPORT_PHONE } from "../../config/support";
import {
  PRIVACY_POLICY,
  TERMS_OF_SERVICE,
  type LegalDocument,
} from "../../domain/settings/legalTexts";
import { Dialog } from "../ui/Dialog";
import { OPEN_SOURCE_LICENCES } from "./openSourceLicenses";
import "./Settings.css";
import "./LegalDialogs.css";

export interface DocumentDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

interface FrameProps extends DocumentDialogProps {
  label: string;
  size: "document" | "licences";
  icon: ReactNode;
  title: ReactNode;
  subtitle: string;
  children: ReactNode;
  footer?: ReactNode;
}

function DocumentFrame(props: FrameProps) {
  const { isOpen, onClose, label, size, icon, title, subtitle, children, footer } = props;
  if (!isOpen) return null;
  return (
    <Dialog
      onClose={onClose}
      label={label}
      className={`legal-dialog legal-dialog--${size}`}
      backdropClassName="settings-window-backdrop legal-dialog__backdrop"
      backdropProps={{ "data-testid": "legal-dialog-backdrop" }}
      closeOnBackdrop
      holdFrameKeys
      portal
    >
      <header className="legal-dialog__header">
        <span className="legal-dialog__icon" aria-hidden="true">
          {icon}
        </span>
        <div>
          <h2 className="legal-dialog__title">{title}</h2>
          <p className="legal-dialog__subtitle">{subtitle}</p>
        </div>
        <button type="button" className="legal-dialog__close" aria-label="Close" onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      <div className="legal-dialog__body">{children}</div>
      {footer && <footer className="legal-dialog__footer">{footer}</footer>}
    </Dialog>
  );
}

function LegalBody({ document: doc }: { document: LegalDocument }) {
  return (
    <>
      <div className="legal-dialog__strip">
        <span>STATUS: ACTIVE</span>
        <span>EFFECTIVE: 5 JUNE 2025</span>
      </div>
      <div className="legal-dialog__box">{doc.introduction}</div>
      {doc.sections.map((section, index) => (
        <section key={section.title} className="legal-dialog__section">
          <h3>
            <span className="legal-dialog__number">{String(index + 1).padStart(2, "0")} //</span>{" "}
            {section.title}
          </h3>
          <p>{section.body}</p>
        </section>
      ))}
      <div className="legal-dialog__box">
        <h3>Contact Information</h3>
        <p>Quillmar</p>
        <p>{SUPPORT_EMAIL}</p>
        <p>{SUPPORT_PHONE}</p>
      </div>
    </>
  );
}

const SUBTITLE = "Protocol v4.2 // quillmar";

export function TermsOfServiceModal(props: DocumentDialogProps) {
  return (
    <DocumentFrame
      {...props}
      label="Terms of Service"
      size="document"
      icon={<Scale size={22} />}
      title={
        <>
          TERMS <span className="legal-dialog__accent">&amp;</span> CONDITIONS
        </>
      }
      subtitle={SUBTITLE}
    >
      <LegalBody document={TERMS_OF_SERVICE} />
    </DocumentFrame>
  );
}

export function PrivacyPolicyModal(props: DocumentDialogProps) {
  return (
    <DocumentFrame
      {...props}
      label="Privacy Policy"
      size="document"
      icon={<Shield size={22} />}
      title={
        <>
          PRIVACY <span className="legal-dialog__accent">POLICY</span>
        </>
      }
      subtitle={SUBTITLE}
    >
      <LegalBody document={PRIVACY_POLICY} />
    </DocumentFrame>
  );
}

export function OpenSourceLicensesModal(props: DocumentDialogProps) {
  return (
    <DocumentFrame
      {...props}
      label="Open Source Licenses"
      size="licences"
      icon={<FileText size={22} />}
      title="Open Source Licenses"
      subtitle="DEPENDENCIES & CREDITS"
      footer="Use of this source code is governed by respective licenses."
    >
      <p>
        Quillmar is built using open source software. We are grateful to the authors and
        contributors of the following libraries.
      </p>
      {OPEN_SOURCE_LICENCES.map(({ name, version, licence, holder, description, icon: Icon }) => (
        <article key={name} className="legal-dialog__licence" aria-label={name}>
          <Icon size={20} aria-hidden="true" />
          <div>
            <h3>
              {name} <span className="legal-dialog__badge">v{version}</span>
            </h3>
            <p className="legal-dialog__description">{description}</p>
            <p className="legal-dialog__meta">
              <span aria-hidden="true">•</span> {licence} · {holder}
            </p>
          </div>
        </article>
      ))}
    </DocumentFrame>
  );
}
