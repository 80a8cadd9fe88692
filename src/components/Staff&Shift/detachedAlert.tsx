// An alert that stays on screen after the view that raised it has closed:
// it draws in its own root on the document body and removes itself when
// dismissed. Like every staff dialog it keeps the frame's keys from the
// frame while it is shown.
import { createRoot } from "react-dom/client";
import { FuturisticAlert } from "../FuturisticAlert";
import { holdDialogKeys } from "../ui/Dialog";
import type { AlertText } from "../../domain/staff/staffDetailsForm";

export function showDetachedAlert({ type, title, message }: AlertText): void {
  const host = document.createElement("div");
  host.className = "detached-alert";
  document.body.append(host);
  const root = createRoot(host);
  const unguard = holdDialogKeys(
    () => host,
    () => undefined,
    { holdFrameKeys: true },
  );
  const close = () => {
    unguard();
    // Not while React still handles the click that closed it.
    setTimeout(() => {
      root.unmount();
      host.remove();
    }, 0);
  };
  root.render(
    <FuturisticAlert isOpen onClose={close} type={type} title={title} message={message} />,
  );
}
