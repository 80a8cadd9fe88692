// The printer canvas: how this restaurant's KOTs and bills look. Each
// settings card stands beside a live preview made by the generators that
// print. Nothing is stored before a save button is pressed, except what the
// load itself takes over (the legacy KOT settings, the server's settings).
import { FileText, Receipt } from "lucide-react";
import { useMemo } from "react";
import type { BillPrinterConfig, KotPrinterConfig } from "../../config/printerFormats";
import { useLanguage } from "../../context/LanguageContext";
import { useHighSpeedMode } from "../../hooks/useHighSpeedMode";
import { usePrinterCanvas } from "../../hooks/printing/usePrinterCanvas";
import { FuturisticAlert } from "../FuturisticAlert";
import { BillSettingsCard } from "./BillSettingsCard";
import { billPreview, kotPreview } from "../../domain/printing/canvasPreviews";
import { KotSettingsCard } from "./KotSettingsCard";
import { PrintPreview } from "./PrintPreview";
import "./PrinterCanvas.css";

const CANVAS_ALERT_CLOSE_MS = 3000;

export function PrinterCanvasPage() {
  const { t } = useLanguage();
  const { highSpeedEnabled } = useHighSpeedMode();
  const canvas = usePrinterCanvas();
  const { printerConfig, customerData, setPrinterConfig, alert } = canvas;
  const { kot, bill } = printerConfig;

  const kotText = useMemo(
    () =>
      kotPreview(
        kot.format,
        { show_logo: kot.show_logo, show_address: kot.show_address },
        customerData,
      ),
    [kot.format, kot.show_logo, kot.show_address, customerData],
  );
  const billText = useMemo(
    () =>
      billPreview(
        bill.format,
        {
          show_logo: bill.show_logo,
          show_address: bill.show_address,
          item_name_single_line: bill.item_name_single_line,
        },
        customerData,
      ),
    [bill.format, bill.show_logo, bill.show_address, bill.item_name_single_line, customerData],
  );

  if (canvas.isInitialLoading) {
    return (
      <div className="printer-canvas">
        <div className="printer-canvas__card printer-canvas__loading">
          <div
            role="progressbar"
            aria-label={t("settings.printerCanvas")}
            className="printer-canvas__spinner"
          />
        </div>
      </div>
    );
  }

  const changeKot = (fields: Partial<KotPrinterConfig>) =>
    setPrinterConfig((config) => ({ ...config, kot: { ...config.kot, ...fields } }));
  const changeBill = (fields: Partial<BillPrinterConfig>) =>
    setPrinterConfig((config) => ({ ...config, bill: { ...config.bill, ...fields } }));

  return (
    <div className="printer-canvas">
      <div className="printer-canvas__row-pair">
        <KotSettingsCard
          kot={kot}
          onKotChange={changeKot}
          quickBillAction={canvas.quickBillAction}
          onQuickBillActionChange={canvas.setQuickBillAction}
          copies={canvas.kotCopies}
          onCopiesChange={canvas.setKotCopies}
          highSpeed={highSpeedEnabled}
          saving={canvas.isKotLoading}
          onSave={() => void canvas.saveKotSettings()}
        />
        <PrintPreview title="KOT Format Preview" icon={FileText} delay={0.3} text={kotText} />
      </div>
      <div className="printer-canvas__row-pair">
        <BillSettingsCard
          bill={bill}
          onBillChange={changeBill}
          highSpeed={highSpeedEnabled}
          saving={canvas.isBillLoading}
          onSave={() => void canvas.saveBillSettings()}
        />
        <PrintPreview title="Bill Format Preview" icon={Receipt} delay={0.35} text={billText} />
      </div>
      {alert && (
        <FuturisticAlert
          isOpen
          onClose={canvas.closeAlert}
          type={alert.type}
          title={t(alert.title)}
          message={t(alert.message)}
          showLogo
          autoClose={CANVAS_ALERT_CLOSE_MS}
        />
      )}
    </div>
  );
}
