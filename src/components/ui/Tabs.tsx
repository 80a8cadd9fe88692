// Tabs and chips, drawn from the theme. `Tabs` is a tab list of `Tab`s, the
// selected one underlined in the primary colour; a `Chip` is a button that
// is pressed or not (a period, a filter), the pressed one filled.
import type { ButtonHTMLAttributes, HTMLAttributes } from "react";
import { classNames } from "./classNames";

export function Tabs({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div role="tablist" className={classNames("ui-tabs", className)} {...rest} />;
}

export interface TabProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  selected: boolean;
}

export function Tab({ selected, className, type = "button", ...rest }: TabProps) {
  return (
    <button
      type={type}
      role="tab"
      aria-selected={selected}
      className={classNames("ui-tab", className)}
      {...rest}
    />
  );
}

export interface ChipProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  pressed: boolean;
}

export function Chip({ pressed, className, type = "button", ...rest }: ChipProps) {
  return (
    <button
      type={type}
      aria-pressed={pressed}
      className={classNames("ui-chip", className)}
      {...rest}
    />
  );
}
