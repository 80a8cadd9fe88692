// Downloads the update installer into the user's Downloads folder through
// the host, following its progress. The host's progress events name no
// download, so the subscription exists only while this download runs; it is
// ended on success and on failure alike. After "done" (5 s) or "error" (3 s)
// the state returns to "idle" by itself.
import { useEffect, useRef, useState } from "react";
import { INSTALLER_DOWNLOAD_URL, INSTALLER_FILENAME } from "../../config/installer";
import { listen, type Unlisten } from "../../lib/native/bridge";
import { invoke } from "../../lib/native/commands";

export type DownloadState = "idle" | "downloading" | "done" | "error";

interface DownloadProgress {
  percent: number;
  downloaded_mb: number;
  total_mb: number;
}

const DONE_RESET_MS = 5000;
const ERROR_RESET_MS = 3000;

export interface InstallerDownload {
  state: DownloadState;
  /** 0 to 100; 0 also while the size is not yet known. */
  progress: number;
  /** Ignored while a download runs; never rejects. */
  start: () => Promise<void>;
}

export function useInstallerDownload(): InstallerDownload {
  const [state, setState] = useState<DownloadState>("idle");
  const [progress, setProgress] = useState(0);
  const running = useRef(false);
  const resetTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(resetTimer.current), []);

  const returnToIdleAfter = (ms: number) => {
    resetTimer.current = setTimeout(() => {
      setState("idle");
      setProgress(0);
    }, ms);
  };

  const start = async () => {
    if (running.current) return;
    running.current = true;
    // A retry during the 3 s error display must not be cut short by that reset.
    clearTimeout(resetTimer.current);
    setState("downloading");
    setProgress(0);
    let unlisten: Unlisten | undefined;
    try {
      unlisten = await listen<DownloadProgress>("download-progress", (event) => {
        const { percent } = event.payload;
        if (typeof percent === "number") setProgress(Math.min(100, Math.max(0, percent)));
      });
      await invoke("download_file_to_downloads", {
        url: INSTALLER_DOWNLOAD_URL,
        filename: INSTALLER_FILENAME,
      });
      unlisten();
      setProgress(100);
      setState("done");
      returnToIdleAfter(DONE_RESET_MS);
    } catch {
      // The host's error text names paths and servers; the button says enough.
      unlisten?.();
      setState("error");
      setProgress(0);
      returnToIdleAfter(ERROR_RESET_MS);
    } finally {
      running.current = false;
    }
  };

  return { state, progress, start };
}
