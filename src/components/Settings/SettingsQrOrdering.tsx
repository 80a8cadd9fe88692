// The QR self-ordering section of the settings page. The QR ordering settings
// are not part of this build yet; the section names itself and says so.
import { ScreenPlaceholder } from "../Dashboard/ScreenPlaceholder";

export function SettingsQrOrdering() {
  return <ScreenPlaceholder name="QR self-ordering" />;
}
