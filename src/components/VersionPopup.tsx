// The "what's new" card: the latest release notes, and on request every
// earlier entry. Only the close button closes it; the page behind stays still
// while it is open.
//
// The frame keeps the popup mounted and only flips `isOpen`, so whether the
// earlier entries are shown survives closing and opening again.
import { Bug, ChevronDown, ChevronUp, Sparkles, Wrench, X } from "lucide-react";
import type { LucideIcon } from "lucide-react";
import { useId, useState } from "react";
import { getAllUpdates, getLatestUpdate, isSectionTitle } from "../config/version";
import type { UpdateNote } from "../config/version";
import { useLanguage } from "../context/LanguageContext";
import type { LanguageContextValue } from "../context/LanguageContext";
import type { TranslationKey } from "../utils/translations/types";
import { Dialog } from "./ui/Dialog";
import "./VersionPopup.css";

export interface VersionPopupProps {
  isOpen: boolean;
  onClose: () => void;
}

type Translate = LanguageContextValue["t"];

// Release-note lines go through `t` like every shown text; no table holds
// them, so they come back as written.
const noteText = (t: Translate, line: string) => t(line as TranslationKey);

export function VersionPopup({ isOpen, onClose }: VersionPopupProps) {
  const { t } = useLanguage();
  const [showPrevious, setShowPrevious] = useState(false);
  const titleId = useId();

  if (!isOpen) return null;

  const latest = getLatestUpdate();
  const previous = getAllUpdates().slice(1);

  return (
    <Dialog
      backdropClassName="version-popup__backdrop"
      labelledBy={titleId}
      className="version-popup"
      lockScroll
    >
      <header className="version-popup__header">
        <Sparkles className="version-popup__header-icon" size={28} aria-hidden="true" />
        <div className="version-popup__heading">
          <h2 id={titleId} className="version-popup__title">
            {t("versionPopup.title")}
          </h2>
          <div className="version-popup__latest">
            <span className="version-popup__badge">{t("versionPopup.latest")}</span>
            <span>
              {t("versionPopup.version")} {latest.version}
            </span>
            <span className="version-popup__date">{latest.date}</span>
          </div>
        </div>
        <button type="button" className="version-popup__close" aria-label="Close" onClick={onClose}>
          <X size={20} aria-hidden="true" />
        </button>
      </header>

      <div className="version-popup__body">
        <NoteSections note={latest} t={t} />
        {previous.length > 0 && (
          <button
            type="button"
            className="version-popup__toggle"
            aria-expanded={showPrevious}
            onClick={() => setShowPrevious((shown) => !shown)}
          >
            {showPrevious ? (
              <ChevronUp size={18} aria-hidden="true" />
            ) : (
              <ChevronDown size={18} aria-hidden="true" />
            )}
            {t(showPrevious ? "versionPopup.showLess" : "versionPopup.viewPrevious")}
          </button>
        )}
        {showPrevious &&
          previous.map((note, index) => (
            // Two entries may share a version: the place in the table is the identity.
            <article key={index} className="version-popup__entry">
              <header className="version-popup__entry-header">
                <h3 className="version-popup__entry-version">
                  {t("versionPopup.version")} {note.version}
                </h3>
                <span className="version-popup__date">{note.date}</span>
              </header>
              <NoteSections note={note} t={t} />
            </article>
          ))}
      </div>

      <footer className="version-popup__footer">{t("versionPopup.thankYou")}</footer>
    </Dialog>
  );
}

const SECTIONS: readonly {
  list: keyof UpdateNote["highlights"];
  title: TranslationKey;
  Icon: LucideIcon;
}[] = [
  { list: "newFeatures", title: "versionPopup.newFeatures", Icon: Sparkles },
  { list: "improvements", title: "versionPopup.improvements", Icon: Wrench },
  { list: "bugFixes", title: "versionPopup.bugFixes", Icon: Bug },
];

function NoteSections({ note, t }: { note: UpdateNote; t: Translate }) {
  return (
    <>
      {SECTIONS.map(({ list, title, Icon }) => {
        const lines = note.highlights[list] ?? [];
        if (lines.length === 0) return null;
        return (
          <section key={list} className={`version-popup__section version-popup__section--${list}`}>
            <h4 className="version-popup__section-title">
              <Icon size={18} aria-hidden="true" />
              {t(title)}
            </h4>
            <ul className="version-popup__lines">
              {lines.map((line, index) =>
                // Only new features carry sub-headings; other lists are plain bullets.
                list === "newFeatures" && isSectionTitle(line) ? (
                  <li key={index} className="version-popup__subheading">
                    <h5>{noteText(t, line)}</h5>
                  </li>
                ) : (
                  <li key={index} className="version-popup__line">
                    <span className="version-popup__bullet" aria-hidden="true">
                      •
                    </span>
                    {noteText(t, line)}
                  </li>
                ),
              )}
            </ul>
          </section>
        );
      })}
    </>
  );
}
