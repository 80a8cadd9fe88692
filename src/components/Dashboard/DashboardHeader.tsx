// The dashboard's header, left to right: page icon and title with the
// version button; the delivery-platform buttons around the support chat
// button; the printer indicators, the keyboard shortcuts button, the
// language button, the notification bell, the support contact and log-out.
import { Keyboard, Languages, LogOut } from "lucide-react";
import { useLayoutEffect, useRef, type ReactNode, type RefObject } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { PrinterIndicators as Indicators } from "../../types/printer";
import type { Language } from "../../utils/translations/types";
import { VersionDisplay } from "../VersionDisplay";
import type { PageTitle } from "../../domain/dashboard/dashboardMenu";
import { PAGE_ICONS } from "./dashboardIcons";
import { HeaderIconButton } from "./HeaderControls";
import { PrinterIndicators, type PrinterKind } from "./PrinterIndicators";
import { SupportContact } from "./SupportContact";

const NEXT_LANGUAGE: Readonly<Record<Language, Language>> = { en: "te", te: "hi", hi: "en" };
const LANGUAGE_NAMES: Readonly<Record<Language, string>> = {
  en: "English",
  te: "Telugu",
  hi: "Hindi",
};

/**
 * The header's height, published on the document's root while the header is
 * shown: what floats at the top of the window (the toast stack) starts below
 * it and leaves the header's buttons uncovered.
 */
const HEADER_HEIGHT_PROPERTY = "--frame-header-height";

function usePublishedHeight(header: RefObject<HTMLElement>) {
  useLayoutEffect(() => {
    const element = header.current;
    if (!element) return;
    const root = document.documentElement.style;
    const publish = () => root.setProperty(HEADER_HEIGHT_PROPERTY, `${element.offsetHeight}px`);
    publish();
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(publish);
    observer?.observe(element);
    return () => {
      observer?.disconnect();
      root.removeProperty(HEADER_HEIGHT_PROPERTY);
    };
  }, [header]);
}

export interface DashboardHeaderProps {
  pageTitle: PageTitle;
  onOpenVersion: () => void;
  /** The centre of the header: platform and chat buttons. */
  centre: ReactNode;
  indicators: Indicators;
  compact: boolean;
  onOpenPrinterSetup: (kind: PrinterKind) => void;
  shortcutsOpen: boolean;
  /** Holds the keyboard shortcuts button, which the popover hangs from. */
  shortcutsButtonRef: RefObject<HTMLSpanElement>;
  onToggleShortcuts: () => void;
  /** The notification bell, drawn between the language button and the support contact. */
  bell: ReactNode;
  onLogout: () => void;
}

export function DashboardHeader({
  pageTitle,
  onOpenVersion,
  centre,
  indicators,
  compact,
  onOpenPrinterSetup,
  shortcutsOpen,
  shortcutsButtonRef,
  onToggleShortcuts,
  bell,
  onLogout,
}: DashboardHeaderProps) {
  const { t, language, setLanguage } = useLanguage();
  const { title } = pageTitle;
  const Icon = PAGE_ICONS[pageTitle.icon];
  const header = useRef<HTMLElement>(null);
  usePublishedHeight(header);
  return (
    <header className="dashboard-header" ref={header}>
      <div className="dashboard-header__title">
        <Icon size={22} aria-hidden="true" />
        <h1>{"key" in title ? t(title.key) : title.text}</h1>
        <VersionDisplay onClick={onOpenVersion} />
      </div>
      <div className="dashboard-header__centre">{centre}</div>
      <div className="dashboard-header__actions">
        <PrinterIndicators
          indicators={indicators}
          compact={compact}
          onOpenSetup={onOpenPrinterSetup}
        />
        <span className="header-anchor" ref={shortcutsButtonRef}>
          <HeaderIconButton
            label="Keyboard Shortcuts"
            icon={Keyboard}
            expanded={shortcutsOpen}
            onClick={onToggleShortcuts}
          />
        </span>
        <button
          type="button"
          className="header-button header-button--wide"
          title="Switch Language"
          onClick={() => setLanguage(NEXT_LANGUAGE[language])}
        >
          <Languages size={18} aria-hidden="true" />
          {LANGUAGE_NAMES[language]}
        </button>
        {bell}
        <SupportContact />
        <HeaderIconButton label="Logout" icon={LogOut} onClick={onLogout} />
      </div>
    </header>
  );
}
