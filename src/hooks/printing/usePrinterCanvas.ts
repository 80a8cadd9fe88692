// The printer canvas screen's state: the settings as shown, the restaurant
// profile for the previews, the two KOT defaults kept in the restaurant
// preferences, and the load and the two saves.
//
// Printers read the settings from browser storage at every print, so a save
// writes storage first and the server second; the load overlays what the
// server holds on what is stored and writes the result back. The preferences
// are always sent whole: a KOT save changes only the copies and the action.
//
// Console lines carry an error's message and HTTP status only, never the
// request (its headers carry the session token) or the preferences.
import { isAxiosError } from "axios";
import { useEffect, useState } from "react";
import {
  applyPrinterCanvasPatch,
  buildPrinterCanvasPatch,
  buildPrinterCanvasPayload,
} from "../../domain/printing/printerCanvasConversions";
import {
  mergePrinterConfig,
  PRINTER_CANVAS_STORAGE_KEY,
  type PartialPrinterCanvasConfig,
  type PrinterCanvasConfig,
} from "../../config/printerFormats";
import type { CustomerDetails, CustomerPreferences } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import {
  fetchPrinterCanvasConfig,
  updatePrinterCanvasConfig,
} from "../../services/printerCanvasService";
import { createLogger } from "../../utils/logger";
import type { TranslationKey } from "../../utils/translations/types";
import { errorText } from "../../utils/errorText";

const log = createLogger("PrinterCanvasPage");

/** Left by an earlier settings screen; read once for the KOT logo, removed by a KOT save. */
export const LEGACY_KOT_SETTINGS_KEY = "kotSettings";
const DEFAULT_QUICK_BILL_ACTION = "Only Quick Bill";

/** The restaurant preferences as last read or written, sent whole. */
export type BackendPrefs = CustomerPreferences;

export interface CanvasAlert {
  type: "success" | "error";
  title: TranslationKey;
  message: TranslationKey;
}

const SAVES = {
  kot: {
    saved: {
      type: "success",
      title: "settings.kotSettingsSaved",
      message: "settings.printerCanvasSaved",
    },
    failed: {
      type: "error",
      title: "settings.kotSettingsSaveError",
      message: "settings.printerCanvasSaveError",
    },
    logLine: "Error saving KOT settings:",
  },
  bill: {
    saved: {
      type: "success",
      title: "settings.billPrintSettings",
      message: "settings.printerCanvasSaved",
    },
    failed: {
      type: "error",
      title: "settings.failedToSave",
      message: "settings.printerCanvasSaveError",
    },
    logLine: "Error saving bill settings:",
  },
} as const satisfies Record<string, { saved: CanvasAlert; failed: CanvasAlert; logLine: string }>;

/** An error as a console line may show it: its message and, for HTTP, the status. */
function failureText(error: unknown): string {
  const message = errorText(error, String(error));
  const source = error instanceof Error && isAxiosError(error.cause) ? error.cause : error;
  const status = isAxiosError(source) ? source.response?.status : undefined;
  return status === undefined ? message : `${message} (status ${status})`;
}

const storeConfig = (config: PrinterCanvasConfig) =>
  localStorage.setItem(PRINTER_CANVAS_STORAGE_KEY, JSON.stringify(config));

/**
 * The stored settings; else the legacy KOT settings' logo choice, stored at
 * once; else the defaults, stored nowhere. Unparsable text throws.
 */
function storedConfig(): PrinterCanvasConfig {
  const stored = localStorage.getItem(PRINTER_CANVAS_STORAGE_KEY);
  if (stored) return mergePrinterConfig(JSON.parse(stored) as PartialPrinterCanvasConfig | null);
  const legacy = localStorage.getItem(LEGACY_KOT_SETTINGS_KEY);
  if (!legacy) return mergePrinterConfig();
  const parsed = JSON.parse(legacy) as { printRestaurantLogo?: unknown } | null;
  const migrated = mergePrinterConfig({
    kot: { format: "default", show_logo: parsed?.printRestaurantLogo ?? true, show_address: true },
  });
  storeConfig(migrated);
  return migrated;
}

export interface PrinterCanvasState {
  printerConfig: PrinterCanvasConfig;
  setPrinterConfig: (update: (config: PrinterCanvasConfig) => PrinterCanvasConfig) => void;
  customerData: CustomerDetails | null;
  quickBillAction: string;
  setQuickBillAction: (action: string) => void;
  kotCopies: number;
  setKotCopies: (copies: number) => void;
  backendPrefs: BackendPrefs | null;
  isInitialLoading: boolean;
  isKotLoading: boolean;
  isBillLoading: boolean;
  alert: CanvasAlert | null;
  closeAlert: () => void;
  saveKotSettings: () => Promise<void>;
  saveBillSettings: () => Promise<void>;
}

export function usePrinterCanvas(): PrinterCanvasState {
  const [printerConfig, setPrinterConfig] = useState<PrinterCanvasConfig>(() =>
    mergePrinterConfig(),
  );
  const [customerData, setCustomerData] = useState<CustomerDetails | null>(null);
  const [quickBillAction, setQuickBillAction] = useState(DEFAULT_QUICK_BILL_ACTION);
  const [kotCopies, setKotCopies] = useState(1);
  const [backendPrefs, setBackendPrefs] = useState<BackendPrefs | null>(null);
  const [isInitialLoading, setInitialLoading] = useState(true);
  const [isKotLoading, setKotLoading] = useState(false);
  const [isBillLoading, setBillLoading] = useState(false);
  const [alert, setAlert] = useState<CanvasAlert | null>(null);

  useEffect(() => {
    let live = true;
    const whileLive =
      <T>(set: (value: T) => void) =>
      (value: T) => {
        if (live) set(value);
      };
    const show = whileLive(setPrinterConfig);
    const showAction = whileLive(setQuickBillAction);
    const showCopies = whileLive(setKotCopies);

    const load = async () => {
      try {
        let config = storedConfig();
        show(config);

        const profile = await offlineCustomerService.getCustomerDetails();
        const preferences = profile?.preferences;
        if (profile) whileLive(setCustomerData)(profile);
        if (preferences) {
          showAction(preferences.quick_bill_default_action || DEFAULT_QUICK_BILL_ACTION);
          // Taken as the restaurant saved it: only a typed value is held to 1..5.
          showCopies(preferences.default_kot_copies ?? 1);
          whileLive(setBackendPrefs)(preferences);
        }

        try {
          const answer = await fetchPrinterCanvasConfig();
          if (!answer.kot && !answer.bill) return;
          const patch = buildPrinterCanvasPatch(answer);
          if (patch.kot || patch.bill) {
            config = applyPrinterCanvasPatch(config, patch);
            show(config);
            storeConfig(config);
          }
          // The preferences are where the order screens read both values.
          if (!preferences) {
            if (patch.quickBillAction) showAction(patch.quickBillAction);
            if (patch.copies !== undefined) showCopies(patch.copies);
          }
        } catch (error) {
          log.warn(`Failed to load printer canvas settings from backend: ${failureText(error)}`);
        }
      } catch (error) {
        log.error(`Error loading printer canvas settings: ${failureText(error)}`);
      } finally {
        whileLive(setInitialLoading)(false);
      }
    };
    void load();
    return () => {
      live = false;
    };
  }, []);

  // Both saves write the whole configuration as shown when pressed: the
  // server keeps both slices, and the later save wins. Only the KOT save
  // drops the legacy key and writes the preferences' copy of its defaults.
  const save = async (card: "kot" | "bill") => {
    const config = printerConfig;
    const setBusy = card === "kot" ? setKotLoading : setBillLoading;
    const texts = SAVES[card];
    setBusy(true);
    try {
      storeConfig(config);
      if (card === "kot") localStorage.removeItem(LEGACY_KOT_SETTINGS_KEY);
      await updatePrinterCanvasConfig(
        buildPrinterCanvasPayload(config, quickBillAction, kotCopies),
      );
      if (card === "kot" && backendPrefs) {
        const sent: BackendPrefs = {
          ...backendPrefs,
          default_kot_copies: kotCopies,
          quick_bill_default_action: quickBillAction,
        };
        await offlineCustomerService.updateCustomerPreferences(sent);
        setBackendPrefs(sent);
      }
      setAlert(texts.saved);
    } catch (error) {
      log.error(`${texts.logLine} ${failureText(error)}`);
      setAlert(texts.failed);
    } finally {
      setBusy(false);
    }
  };

  return {
    printerConfig,
    setPrinterConfig,
    customerData,
    quickBillAction,
    setQuickBillAction,
    kotCopies,
    setKotCopies,
    backendPrefs,
    isInitialLoading,
    isKotLoading,
    isBillLoading,
    alert,
    closeAlert: () => setAlert(null),
    saveKotSettings: () => save("kot"),
    saveBillSettings: () => save("bill"),
  };
}
