// The page's button, drawn from the theme: a plain one on the surface, a
// primary one filled with the theme's primary colour, a danger one in the
// error colour, a quiet one with no frame (an icon in a table row). It is a
// `<button>` with every attribute passed on; `type` is "button" unless given.
import { forwardRef, type ButtonHTMLAttributes } from "react";
import { classNames } from "./classNames";

export type ButtonVariant = "plain" | "primary" | "danger" | "quiet";

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  /** A square button around an icon alone. */
  icon?: boolean;
}

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = "plain", icon = false, className, type = "button", ...rest },
  ref,
) {
  return (
    <button
      ref={ref}
      type={type}
      className={classNames(
        "ui-button",
        variant !== "plain" && `ui-button--${variant}`,
        icon && "ui-button--icon",
        className,
      )}
      {...rest}
    />
  );
});
