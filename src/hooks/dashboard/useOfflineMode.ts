// The dashboard frame's offline mode. The browser's own network flag and its
// "online" / "offline" events are the only source: no probe of the cloud.
//
// While offline only the screens that work from local data stay open. The
// path check runs when the network goes, when the frame starts offline and
// after every route change while offline, so a shortcut or a screen that
// moves elsewhere in that time lands back on the order screen too. Each
// "online" event schedules one `onReturn` 3000 ms later, leaving time to the
// local stores' own replay, which starts on the same event.
import { useEffect, useRef } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { DASHBOARD_PATH, isOfflineAllowedPath } from "../../domain/dashboard/dashboardMenu";
import { useNetworkReturn } from "../useNetworkReturn";

/** How long after the window's "online" event the preferences are read again. */
const PREFERENCE_RELOAD_DELAY_MS = 3000;

export const OFFLINE_ALERT = {
  type: "info",
  title: "Offline Mode",
  message: "You are now offline. Only core features (Orders, Menu, Settings) are available.",
} as const;

/**
 * The frame's `isOnline`. While offline, a path outside the offline paths is
 * replaced by the landing route and `onRefused` shows the alert.
 */
export function useOfflineMode(onReturn: () => void, onRefused: () => void): boolean {
  const isOnline = useNetworkReturn(onReturn, PREFERENCE_RELOAD_DELAY_MS);
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const refused = useRef(onRefused);
  useEffect(() => {
    refused.current = onRefused;
  });

  useEffect(() => {
    if (isOnline || isOfflineAllowedPath(pathname)) return;
    navigate(DASHBOARD_PATH, { replace: true });
    refused.current();
  }, [isOnline, pathname, navigate]);

  return isOnline;
}
