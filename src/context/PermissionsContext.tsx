// The employee's permission list for the dashboard's screens. Mounted only
// around the dashboard route: it reads `userPermissions` when it starts (in
// its first render, so the dashboard's first render already sees the list)
// and again on `permissionsUpdated`, and follows other windows through
// `storage`.
import { createContext, useCallback, useContext, useEffect, useMemo, useState } from "react";
import type { ReactNode } from "react";
import {
  parsePermissionList,
  permissionListAfterStorageChange,
  PERMISSIONS_UPDATED_EVENT,
  USER_PERMISSIONS_KEY,
} from "../utils/permissions";

export interface PermissionsContextValue {
  permissions: string[];
  /** True until the list has been read once: the provider reads it before its first render. */
  isLoading: boolean;
  hasPermission: (id: string) => boolean;
  /** False for an empty request. */
  hasAnyPermission: (ids: readonly string[]) => boolean;
  /** True for an empty request. */
  hasAllPermissions: (ids: readonly string[]) => boolean;
}

const PermissionsContext = createContext<PermissionsContextValue | null>(null);
PermissionsContext.displayName = "PermissionsContext";

const storedPermissions = () => parsePermissionList(localStorage.getItem(USER_PERMISSIONS_KEY));

const sameList = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((id, at) => id === b[at]);

export function PermissionsProvider({ children }: { children: ReactNode }) {
  const [permissions, setPermissions] = useState<string[]>(storedPermissions);
  const isLoading = false;

  useEffect(() => {
    // A list read anew keeps the one in hand when it holds the same ids, so
    // its readers are not drawn again for nothing.
    const read = () => {
      const stored = storedPermissions();
      setPermissions((current) => (sameList(current, stored) ? current : stored));
    };
    const onStorage = (event: StorageEvent) => {
      if (event.key !== USER_PERMISSIONS_KEY) return;
      const next = permissionListAfterStorageChange(event.newValue);
      if (next) setPermissions(next);
    };
    read();
    window.addEventListener(PERMISSIONS_UPDATED_EVENT, read);
    window.addEventListener("storage", onStorage);
    return () => {
      window.removeEventListener(PERMISSIONS_UPDATED_EVENT, read);
      window.removeEventListener("storage", onStorage);
    };
  }, []);

  const hasPermission = useCallback((id: string) => permissions.includes(id), [permissions]);
  const hasAnyPermission = useCallback(
    (ids: readonly string[]) => ids.some((id) => permissions.includes(id)),
    [permissions],
  );
  const hasAllPermissions = useCallback(
    (ids: readonly string[]) => ids.every((id) => permissions.includes(id)),
    [permissions],
  );

  const value = useMemo(
    () => ({ permissions, isLoading, hasPermission, hasAnyPermission, hasAllPermissions }),
    [permissions, isLoading, hasPermission, hasAnyPermission, hasAllPermissions],
  );
  return <PermissionsContext.Provider value={value}>{children}</PermissionsContext.Provider>;
}

export function usePermissions(): PermissionsContextValue {
  const ctx = useContext(PermissionsContext);
  if (!ctx) throw new Error("usePermissions must be used within a PermissionsProvider");
  return ctx;
}
