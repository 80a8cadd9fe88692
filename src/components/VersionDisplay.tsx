// The page's version in the dashboard header; a click opens the "what's new"
// popup, which the frame owns.
import { APP_VERSION } from "../config/version";
import "./VersionPopup.css";

export interface VersionDisplayProps {
  onClick: () => void;
}

export function VersionDisplay({ onClick }: VersionDisplayProps) {
  return (
    <button
      type="button"
      className="version-display"
      title="Click to see what's new"
      aria-label={`Version ${APP_VERSION} - Click to see what's new`}
      onClick={onClick}
    >
      v{APP_VERSION}
    </button>
  );
}
