// High-speed mode for a screen. Every user re-reads the local copy on the
// page's high-speed and storage events, so a switch made anywhere reaches
// all of them at once; the first use also adopts the server's value.
import { useCallback, useEffect, useState } from "react";
import {
  dispatchHighSpeedChanged,
  getLocalHighSpeed,
  HIGH_SPEED_CHANGED_EVENT,
  markLocalHighSpeedChange,
  setLocalHighSpeed,
  syncHighSpeedFromServer,
} from "../services/highSpeedService";

export interface HighSpeedMode {
  highSpeedEnabled: boolean;
  setHighSpeedEnabled: (enabled: boolean) => void;
}

export function useHighSpeedMode(): HighSpeedMode {
  const [highSpeedEnabled, setState] = useState(getLocalHighSpeed);

  useEffect(() => {
    let mounted = true;
    void syncHighSpeedFromServer().then((value) => {
      if (!mounted) return;
      setState(value);
      dispatchHighSpeedChanged();
    });
    const reread = () => setState(getLocalHighSpeed());
    window.addEventListener("storage", reread);
    window.addEventListener(HIGH_SPEED_CHANGED_EVENT, reread);
    return () => {
      mounted = false;
      window.removeEventListener("storage", reread);
      window.removeEventListener(HIGH_SPEED_CHANGED_EVENT, reread);
    };
  }, []);

  const setHighSpeedEnabled = useCallback((enabled: boolean) => {
    markLocalHighSpeedChange();
    setLocalHighSpeed(enabled);
    setState(enabled);
    dispatchHighSpeedChanged();
  }, []);

  return { highSpeedEnabled, setHighSpeedEnabled };
}
