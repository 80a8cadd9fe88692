// The dialog shown when the back end knows a newer page than this one: it
// names both versions and offers the installer download with its progress.
// It stays until the application closes: there is deliberately no way to
// dismiss it.
import { TriangleAlert } from "lucide-react";
import { INSTALLER_FILENAME } from "../../config/installer";
import { APP_VERSION } from "../../config/version";
import type { DownloadState } from "../../hooks/login/useInstallerDownload";
import { Dialog } from "../ui/Dialog";
// The button styles come first so the dialog's done and error colours win.
import "./LoginControls.css";
import "./UpdateDialog.css";

export interface UpdateInfo {
  latest_version: string;
  is_mandatory: boolean;
  release_notes: string | null;
}

const DOWNLOAD_LABELS: Record<DownloadState, (progress: number) => string> = {
  idle: () => "Download & Install Update",
  downloading: (progress) => `Downloading... ${progress}%`,
  done: () => "✓ Downloaded!",
  error: () => "✗ Failed. Try Again",
};

export function UpdateDialog({
  update,
  downloadState,
  progress,
  onDownload,
}: {
  update: UpdateInfo;
  downloadState: DownloadState;
  progress: number;
  onDownload: () => void;
}) {
  const showProgress = downloadState === "downloading" || downloadState === "done";
  const indeterminate = downloadState === "downloading" && progress === 0;
  return (
    <Dialog
      backdropClassName="update-dialog__backdrop"
      className="update-dialog"
      role="alertdialog"
      labelledBy="update-dialog-title"
      describedBy="update-dialog-message"
    >
      <h2 id="update-dialog-title" className="update-dialog__title">
        <TriangleAlert size={22} aria-hidden="true" />
        Update Required
      </h2>
      <h3 className="update-dialog__heading">Your app is outdated</h3>
      <p id="update-dialog-message" className="update-dialog__message">
        You are using version <strong>{APP_VERSION}</strong>. Please update to version{" "}
        <strong>{update.latest_version}</strong> to continue using Quillmar.
      </p>
      {update.is_mandatory && <p className="update-dialog__mandatory">This update is mandatory.</p>}
      {update.release_notes && (
        <p className="update-dialog__notes">
          <em>{update.release_notes}</em>
        </p>
      )}
      <button
        type="button"
        className={`login-button login-button--primary update-dialog__download update-dialog__download--${downloadState}`}
        disabled={downloadState === "downloading"}
        autoFocus
        onClick={onDownload}
      >
        {DOWNLOAD_LABELS[downloadState](progress)}
      </button>
      {showProgress && (
        <div className="update-dialog__progress">
          {downloadState === "downloading" && (
            <div className="update-dialog__progress-line">
              <span>Downloading {INSTALLER_FILENAME}...</span>
              <span>{progress === 0 ? "Starting..." : `${progress}%`}</span>
            </div>
          )}
          <div
            className="update-dialog__track"
            role="progressbar"
            aria-label="Download progress"
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={indeterminate ? undefined : progress}
          >
            <div
              className={
                indeterminate
                  ? "update-dialog__bar update-dialog__bar--indeterminate"
                  : "update-dialog__bar"
              }
              style={indeterminate ? undefined : { width: `${progress}%` }}
            />
          </div>
        </div>
      )}
      <p className="update-dialog__footer">
        {downloadState === "done"
          ? `Download complete! Please run ${INSTALLER_FILENAME} from your Downloads folder to update.`
          : "After updating, please restart the app and log in again."}
      </p>
    </Dialog>
  );
}
