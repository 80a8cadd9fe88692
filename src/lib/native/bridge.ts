// The host's bridge global. The desktop shell defines it before any page
// script runs; its presence is how the page knows it runs inside the host.

export interface HostEvent<T> {
  event: string;
  id: number;
  payload: T;
}

export type Unlisten = () => void;

export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen<T>(event: string, handler: (event: HostEvent<T>) => void): Promise<Unlisten>;
  /** A desktop service operation (paths, files, dialogs, shell, ...). */
  service(service: string, operation: string, args?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __QUILLMAR__?: HostBridge;
  }
}

function hostBridge(): HostBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__QUILLMAR__;
}

export function isDesktopHost(): boolean {
  return hostBridge() !== undefined;
}

function requireBridge(): HostBridge {
  const bridge = hostBridge();
  if (!bridge) throw new Error("The desktop host is not available");
  return bridge;
}

/** Calls a host command by name; rejects with the host's error text. */
export async function invokeRaw(command: string, args?: Record<string, unknown>): Promise<unknown> {
  return requireBridge().invoke(command, args ?? {});
}

/** Listens to a host event; resolves to the function that stops listening. */
export async function listen<T>(
  event: string,
  handler: (event: HostEvent<T>) => void,
): Promise<Unlisten> {
  return requireBridge().listen<T>(event, handler);
}

/** Calls a desktop service operation; rejects with the shell's error text. */
export async function callService(
  service: string,
  operation: string,
  args?: Record<string, unknown>,
): Promise<unknown> {
  return requireBridge().service(service, operation, args ?? {});
}
