// The employee's permission list for the dashboard's screens. Mounted only
// around the dashboard route: it reads `userPermissions` when it starts and
// again on `permissionsUpdated`, and follows other windows through `storage`.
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
  /** True until the list has been read once. */
  isLoading: boolean;
  hasPermission: (id: string) => boolean;
  /** False for an empty request. */
  hasAnyPermission: (ids: readonly string[]) => boolean;
  /** True for an empty request. */
  hasAllPermissions: (ids: readonly string[]) => boolean;
}

const PermissionsContext = createContext<PermissionsContextValue | null>(null);
PermissionsContext.displayName = "PermissionsContext";

export function PermissionsProvider({ children }: { children: ReactNode }) {
  const [permissions, setPermissions] = useState<string[]>([]);
  const [isLoading, setIsLoading] = useState(true);

  useEffect(() => {
    const read = () => {
      setPermissions(parsePermissionList(localStorage.getItem(USER_PERMISSIONS_KEY)));
      setIsLoading(false);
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
