// A row's icon button: its label is both its tooltip and its name.
import type { ReactNode } from "react";
import { Button } from "../ui/Button";

interface IconActionProps {
  label: string;
  onClick: () => void;
  children: ReactNode;
}

export function IconAction({ label, onClick, children }: IconActionProps) {
  return (
    <Button variant="quiet" icon title={label} aria-label={label} onClick={onClick}>
      {children}
    </Button>
  );
}
