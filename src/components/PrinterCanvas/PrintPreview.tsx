// A preview card: the printer text drawn on a strip of receipt paper.
import type { LucideIcon } from "lucide-react";
import { CanvasCard } from "./CanvasControls";
import { previewLines } from "../../domain/printing/previewText";

/** Shown in place of a preview whose generator failed. */
const PREVIEW_FAILED = "Preview could not be drawn; see the console for the reason.";

export interface PrintPreviewProps {
  title: string;
  icon: LucideIcon;
  delay: number;
  /** The printer text; null when it could not be made. */
  text: string | null;
}

export function PrintPreview({ title, icon, delay, text }: PrintPreviewProps) {
  return (
    <CanvasCard title={title} icon={icon} delay={delay} className="printer-canvas__preview">
      <div className="printer-canvas__tray">
        <div className="printer-canvas__paper">
          {text === null ? (
            <p className="printer-canvas__preview-failed">{PREVIEW_FAILED}</p>
          ) : (
            previewLines(text).map((line, at) => (
              <div
                key={at}
                className={`printer-canvas__line${line.centred ? " printer-canvas__line--centred" : ""}`}
              >
                {line.pieces.map((piece, index) =>
                  piece.bold ? (
                    <strong key={index}>{piece.text}</strong>
                  ) : (
                    <span key={index}>{piece.text}</span>
                  ),
                )}
              </div>
            ))
          )}
        </div>
      </div>
    </CanvasCard>
  );
}
