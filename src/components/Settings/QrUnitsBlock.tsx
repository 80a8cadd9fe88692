// The QR code units (tables and rooms): add, import from the floor plan,
// switch on and off, regenerate, preview, and save codes into Downloads.
import { LoaderCircle } from "lucide-react";
import { useState } from "react";
import { desktop } from "../../lib/native/desktop";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import { useLatestAsk } from "../../hooks/useLatestAsk";
import type { ToastApi } from "../../hooks/useToast";
import { QrOrderingService, failureText } from "../../services/qrOrderingService";
import type { QrTable, QrUnitType } from "../../types/qrOrdering";
import { SettingsSwitch } from "./SettingsParts";
import { Button } from "../ui/Button";
import { Dialog } from "../ui/Dialog";
import { Tab, Tabs } from "../ui/Tabs";
import { TextField } from "../ui/TextField";
import {
  QrPictureError,
  isWebAddress,
  pngToJpeg,
  qrJpgName,
  qrSheetName,
  saveToDownloads,
  showInFolder,
} from "./qrFiles";

type Filter = "all" | QrUnitType;

const ROOM_LABEL_MAX = 15;
const SAVED_TOAST_MS = 6_000;

const FILTERS: [Filter, string, string][] = [
  ["all", "All", "No QR tables or rooms created yet."],
  ["table", "Tables", "No QR tables created yet."],
  ["room", "Rooms", "No QR rooms created yet."],
];

const unitTitle = (unit: QrTable) => unit.display_label || `Table ${unit.table_label}`;

export interface QrUnitsBlockProps {
  units: QrTable[];
  setUnits: (update: (units: QrTable[]) => QrTable[]) => void;
  reload: () => Promise<void>;
  toast: ToastApi;
}

export function QrUnitsBlock({ units, setUnits, reload, toast }: QrUnitsBlockProps) {
  const [filter, setFilter] = useState<Filter>("all");
  const [labels, setLabels] = useState("");
  const [preview, setPreview] = useState<{ unit: QrTable; picture: string } | null>(null);
  const [regenerating, setRegenerating] = useState<QrTable | null>(null);
  const [downloading, setDownloading] = useState(false);
  // Adding and importing create units: one request at a time each.
  const adding = useBusyGuard();
  const importing = useBusyGuard();
  // Only the open preview's read may fill or close it: closing it, or opening
  // another, drops the earlier read's answer, failure included.
  const previewAsk = useLatestAsk();

  const shown = units.filter((u) => filter === "all" || (u.unit_type ?? "table") === filter);
  const replace = (unit: QrTable) =>
    setUnits((list) => list.map((u) => (u.id === unit.id ? unit : u)));

  async function save(name: string, bytes: Uint8Array, title: string, message: string) {
    try {
      const path = await saveToDownloads(name, bytes);
      toast.success(title, `${message} (Click to view file)`, {
        duration: SAVED_TOAST_MS,
        onClick: () => showInFolder(path),
      });
    } catch (error) {
      toast.error("Save Failed", failureText(error, "Could not write file to disk."));
    }
  }

  async function add() {
    const list = labels
      .split(",")
      .map((l) => l.trim())
      .filter((l) => l !== "");
    if (list.length === 0) return;
    const type: QrUnitType = filter === "room" ? "room" : "table";
    if (type === "room") {
      const long = list.filter((l) => l.length > ROOM_LABEL_MAX);
      if (long.length > 0) {
        toast.warning(
          "Input Too Long",
          `Room labels must be ${ROOM_LABEL_MAX} characters or less: ${long.join(", ")}`,
        );
        return;
      }
    }
    try {
      await QrOrderingService.createTables(list, type);
      setLabels("");
      await reload();
      toast.success("Added successfully", `Added ${list.length} new ${type}(s)`);
    } catch (error) {
      toast.error("Add Failed", failureText(error, `Failed to add ${type}s`));
    }
  }

  async function importLayout() {
    try {
      const { created, skipped_existing_labels: skipped } =
        await QrOrderingService.importTablesFromLayout();
      await reload();
      const rest = skipped.length > 0 ? `, ${skipped.length} already existed` : "";
      toast.success("Tables Imported", `Imported ${created.length} table(s)${rest}`);
    } catch (error) {
      toast.error("Import Failed", failureText(error, "No table layout found"));
    }
  }

  async function toggle(unit: QrTable) {
    try {
      const changed = await QrOrderingService.updateTable(unit.id, { active: !unit.active });
      replace(changed);
      const word = changed.active ? "activated" : "deactivated";
      toast.success(
        changed.active ? "Activated" : "Deactivated",
        `${unitTitle(changed)} has been ${word}.`,
      );
    } catch (error) {
      toast.error("Action Failed", failureText(error, "Failed to update table status"));
    }
  }

  async function regenerate(unit: QrTable) {
    setRegenerating(null);
    try {
      const changed = await QrOrderingService.updateTable(unit.id, { rotate_slug: true });
      replace(changed);
      toast.success(
        "QR Regenerated",
        `New QR generated for ${unitTitle(changed)}. Reprint and replace the old one.`,
      );
    } catch (error) {
      toast.error("Regen Failed", failureText(error, "Failed to rotate QR"));
    }
  }

  async function openPreview(unit: QrTable) {
    const ask = previewAsk.begin();
    setPreview({ unit, picture: "" });
    try {
      const picture = await QrOrderingService.getQrPngAsDataUrl(unit.id, 8);
      if (ask.live()) setPreview({ unit, picture });
    } catch {
      if (!ask.live()) return;
      closePreview();
      toast.error("Preview Error", "Failed to generate secure QR preview.");
    }
  }

  function closePreview() {
    previewAsk.drop();
    setPreview(null);
  }

  async function openLink(url: string) {
    // Only web addresses reach the system browser; the web view never navigates.
    if (!isWebAddress(url)) {
      toast.error("Open Failed", "Could not open the link in browser.");
      return;
    }
    try {
      await desktop.openUrl(url);
    } catch {
      toast.error("Open Failed", "Could not open the link in browser.");
    }
  }

  async function downloadJpg(unit: QrTable) {
    let png: string;
    try {
      png = await QrOrderingService.getQrPngAsDataUrl(unit.id, 16);
    } catch (error) {
      toast.error("Download Failed", failureText(error, "Failed to fetch QR code."));
      return;
    }
    let jpeg: Uint8Array;
    try {
      jpeg = await pngToJpeg(png);
    } catch (error) {
      const text =
        error instanceof QrPictureError ? error.message : "Failed to decode QR code source.";
      toast.error("Download Failed", text);
      return;
    }
    const label = unit.display_label || unit.table_label;
    await save(
      qrJpgName(label),
      jpeg,
      "QR Downloaded",
      `Downloaded QR for ${label} in JPG format.`,
    );
  }

  async function downloadSheet() {
    setDownloading(true);
    try {
      let pdf: Uint8Array;
      try {
        pdf = await QrOrderingService.downloadQrSheetPdf();
      } catch (error) {
        toast.error("Download Failed", failureText(error, "Failed to download QR printable sheet"));
        return;
      }
      await save(
        qrSheetName(Date.now()),
        pdf,
        "Download Complete",
        "QR printable sheet PDF downloaded successfully.",
      );
    } finally {
      setDownloading(false);
    }
  }

  return (
    <section className="qr-units" aria-labelledby="qr-units-title">
      <h3 id="qr-units-title">QR Codes, Tables &amp; Rooms</h3>
      <Tabs className="qr-units__filters">
        {FILTERS.map(([value, label]) => (
          <Tab key={value} selected={filter === value} onClick={() => setFilter(value)}>
            {label}
          </Tab>
        ))}
      </Tabs>
      <div className="qr-units__add">
        <TextField
          aria-label="New labels"
          placeholder={
            filter === "room"
              ? "Add rooms (comma separated, e.g. 101, 102, 201)"
              : "Add tables (comma separated, e.g. T1, T2, Rooftop-1)"
          }
          value={labels}
          onChange={(e) => setLabels(e.target.value)}
        />
        <Button variant="primary" disabled={adding.busy} onClick={() => void adding.run(add)}>
          Add
        </Button>
        <Button disabled={importing.busy} onClick={() => void importing.run(importLayout)}>
          Import from table layout
        </Button>
        <Button disabled={downloading || units.length === 0} onClick={() => void downloadSheet()}>
          {downloading ? "Downloading..." : "Download printable QR sheet"}
        </Button>
      </div>
      {shown.length === 0 ? (
        <p>{FILTERS.find(([value]) => value === filter)?.[2]}</p>
      ) : (
        <ul className="qr-units__list">
          {shown.map((unit) => (
            <QrUnitRow
              key={unit.id}
              unit={unit}
              onOpenLink={(url) => void openLink(url)}
              onPreview={() => void openPreview(unit)}
              onDownload={() => void downloadJpg(unit)}
              onRegenerate={() => setRegenerating(unit)}
              onToggle={() => toggle(unit)}
            />
          ))}
        </ul>
      )}
      {regenerating && (
        <Dialog
          backdropClassName="settings-window-backdrop"
          role="alertdialog"
          modal={false}
          holdFrameKeys
          labelledBy="qr-regen-title"
          className="qr-units__dialog"
        >
          <h4 id="qr-regen-title">Regenerate QR Code?</h4>
          <p>
            Regenerating will immediately invalidate the current printed QR code and any NFC tags
            written with it. Use this option only if a QR code has been leaked, abused, or you need
            to block existing clients.
          </p>
          <button type="button" onClick={() => setRegenerating(null)}>
            Cancel
          </button>
          <button type="button" onClick={() => void regenerate(regenerating)}>
            Regenerate
          </button>
        </Dialog>
      )}
      {preview && (
        <Dialog
          backdropClassName="settings-window-backdrop"
          closeOnBackdrop
          onClose={closePreview}
          modal={false}
          holdFrameKeys
          label={unitTitle(preview.unit)}
          className="qr-units__dialog"
        >
          <h4>{unitTitle(preview.unit)}</h4>
          {preview.picture ? (
            <img src={preview.picture} alt={`QR code of ${unitTitle(preview.unit)}`} />
          ) : (
            <div className="settings-loading" role="status" aria-label="Loading QR code">
              <LoaderCircle className="settings-spinner" size={28} aria-hidden="true" />
            </div>
          )}
          <p>{preview.unit.url}</p>
          <button type="button" onClick={closePreview}>
            Close
          </button>
        </Dialog>
      )}
    </section>
  );
}

interface QrUnitRowProps {
  unit: QrTable;
  onOpenLink: (url: string) => void;
  onPreview: () => void;
  onDownload: () => void;
  onRegenerate: () => void;
  /** Switches the unit on or off; the switch stays idle until its promise settles. */
  onToggle: () => Promise<void>;
}

/** One unit of the list; its switch sends one change at a time. */
function QrUnitRow({
  unit,
  onOpenLink,
  onPreview,
  onDownload,
  onRegenerate,
  onToggle,
}: QrUnitRowProps) {
  const switching = useBusyGuard();
  return (
    <li aria-label={unitTitle(unit)}>
      <strong style={unit.active ? undefined : { opacity: 0.5 }}>{unitTitle(unit)}</strong>
      {/* No href: a middle click or a drag must not hand the address to the
          window either; only openLink decides where it goes. */}
      <button
        type="button"
        role="link"
        className="qr-units__link"
        title="Click to open in browser"
        onClick={() => onOpenLink(unit.url)}
      >
        {unit.url}
      </button>
      <Button onClick={onPreview}>Preview QR Code</Button>
      <Button onClick={onDownload}>Download QR JPG</Button>
      <Button onClick={onRegenerate}>Regenerate QR</Button>
      <SettingsSwitch
        label={`${unitTitle(unit)} active`}
        checked={unit.active}
        disabled={switching.busy}
        onChange={() => void switching.run(onToggle)}
      />
    </li>
  );
}
