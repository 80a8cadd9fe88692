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

  /**
   * Writes the whole file; answers the path the host wrote. Into Downloads
   * the host never replaces a file: beside one of the same name it takes
   * the next free name ("DSR_2025-12-14 (1).xlsx"). The path just picked in
   * the save dialog is written as picked.
   */
  async writeFile(path: string, data: Uint8Array): Promise<string> {
    return (await callService("fs", "write_file", { path, data: Array.from(data) })) as string;
  },

  /** The system's save dialog: the chosen path, or null when cancelled. */
  async save(options: SaveDialogOptions = {}): Promise<string | null> {
    return (await callService("dialog", "save", { options })) as string | null;
  },

  /** Opens a web, mail or telephone address with the system's default program. */
  async openUrl(url: string): Promise<void> {
    await callService("shell", "open", { path: url });
  },

  /**
   * Writes the bytes into the Downloads folder under `fileName`, or the next
   * free name beside a file of that name; answers the saved path.
   */
  async saveToDownloads(fileName: string, data: Uint8Array): Promise<string> {
    const path = await desktop.join(await desktop.downloadDir(), fileName);
    return desktop.writeFile(path, data);
  },

  /**
   * Opens a report (.xlsx, .pdf or .csv) this program saved into the
   * Downloads folder with the desktop's default application for its type;
   * the host refuses any other path.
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

/** The file's own name: the last piece of a path the host answered. */
export function fileNameOf(path: string): string {
  return path.slice(path.lastIndexOf("/") + 1);
}
