// The desktop services the page uses inside the host: the Downloads folder,
// writing files there or to a path picked in the save dialog, the save
// dialog, opening an address in the system browser, opening a saved file
// with its default application, and the application's own name and version. Each call is checked by the host against the page's
// permissions; a refusal rejects with the host's text.
import { callService } from "./bridge";
import { invoke } from "./commands";

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface SaveDialogOptions {
  defaultPath?: string;
  canCreateDirectories?: boolean;
  filters?: DialogFilter[];
}

export const desktop = {
  /** Absolute path of the user's Downloads folder. */
  async downloadDir(): Promise<string> {
    return (await callService("path", "resolve_directory", { directory: "Download" })) as string;
  },

  /** Joins path pieces with the platform's separator. */
  async join(...paths: string[]): Promise<string> {
    return (await callService("path", "join", { paths })) as string;
  },

  /** Writes the whole file, creating or replacing it. */
  async writeFile(path: string, data: Uint8Array): Promise<void> {
    await callService("fs", "write_file", { path, data: Array.from(data) });
  },

  /** The system's save dialog: the chosen path, or null when cancelled. */
  async save(options: SaveDialogOptions = {}): Promise<string | null> {
    return (await callService("dialog", "save", { options })) as string | null;
  },

  /** Opens a web, mail or telephone address with the system's default program. */
  async openUrl(url: string): Promise<void> {
    await callService("shell", "open", { path: url });
  },

  /** Writes the bytes into the Downloads folder under `fileName`; answers the saved path. */
  async saveToDownloads(fileName: string, data: Uint8Array): Promise<string> {
    const path = await desktop.join(await desktop.downloadDir(), fileName);
    await desktop.writeFile(path, data);
    return path;
  },

  /**
   * Opens a file saved in the Downloads folder with the desktop's default
   * application for its type; the host refuses any other path.
   */
  async openSavedFile(path: string): Promise<void> {
    await invoke("open_saved_file", { path });
  },

  async appName(): Promise<string> {
    return (await callService("app", "name")) as string;
  },

  async appVersion(): Promise<string> {
    return (await callService("app", "version")) as string;
  },
};
